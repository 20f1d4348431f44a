#include <gtest/gtest.h>

#include "install_fixture.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "sample_series.h"

namespace install::testing {
namespace {

using namespace platform;

const DosDate kMarch1995{1995, 3, 15, 3};

class InstallSampleWriter : public InstallFixture {
  protected:
    void SetUp() override {
        InstallFixture::SetUp();
        std::filesystem::create_directories(HostPath("TALLIMO"));
    }
    // The bytes that the next month file gets, drawn from a copy of the generator.
    static std::string ExpectedMonth(std::uint32_t* state) {
        const auto bytes = NextSampleMonthBytes(state);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

TEST_F(InstallSampleWriter, WritesTheDefinitionAndThreeMonthsBefore) {
    std::uint32_t state = sampleGeneratorState;
    ASSERT_TRUE(WriteSampleSeriesOn(HWND{}, kMarch1995));
    EXPECT_EQ(fakeUi.statuses,
              (std::vector<std::string>{"  Creating sample statistics series ..."}));
    EXPECT_TRUE(fakeUi.boxes.empty());
    EXPECT_EQ(ReadBytes("TALLIMO/ser900.ini"), SampleDefinitionBytes());
    EXPECT_EQ(ReadBytes("TALLIMO/S9009502.dat"), ExpectedMonth(&state));
    EXPECT_EQ(ReadBytes("TALLIMO/S9009501.dat"), ExpectedMonth(&state));
    EXPECT_EQ(ReadBytes("TALLIMO/S9009412.dat"), ExpectedMonth(&state));
    EXPECT_FALSE(Exists("TALLIMO/S9009503.dat"));  // the month of the installation itself
    EXPECT_EQ(sampleGeneratorState, state);
}

TEST_F(InstallSampleWriter, AnExistingSeriesIsLeftAlone) {
    WriteBytes("TALLIMO/SER900.INI", "the user's own");
    const std::uint32_t state = sampleGeneratorState;
    EXPECT_TRUE(WriteSampleSeriesOn(HWND{}, kMarch1995));
    EXPECT_TRUE(fakeUi.statuses.empty());
    EXPECT_EQ(ReadBytes("TALLIMO/SER900.INI"), "the user's own");
    EXPECT_FALSE(Exists("TALLIMO/S9009502.dat"));
    EXPECT_EQ(sampleGeneratorState, state);
}

TEST_F(InstallSampleWriter, ASecondSeriesInOneRunGoesOnWithTheGenerator) {
    ASSERT_TRUE(WriteSampleSeriesOn(HWND{}, kMarch1995));
    const std::string first = ReadBytes("TALLIMO/S9009502.dat");
    std::filesystem::remove(HostPath("TALLIMO/ser900.ini"));
    std::uint32_t state = sampleGeneratorState;
    ASSERT_TRUE(WriteSampleSeriesOn(HWND{}, kMarch1995));
    const std::string second = ReadBytes("TALLIMO/S9009502.dat");
    EXPECT_NE(first, second);
    EXPECT_EQ(second, ExpectedMonth(&state));
}

TEST_F(InstallSampleWriter, AFileThatCannotBeCreatedEndsTheStep) {
    std::filesystem::create_directories(HostPath("TALLIMO/S9009501.dat"));  // in the way
    std::uint32_t state = sampleGeneratorState;
    EXPECT_FALSE(WriteSampleSeriesOn(HWND{}, kMarch1995));
    ASSERT_EQ(fakeUi.boxes.size(), 1u);
    EXPECT_EQ(fakeUi.boxes[0].text,
              "Unable to write Sample Series data files.  If you use disk compression, it may "
              "overestimate the available space. All the files necessary for Tallimo's actual "
              "operation have been successfully copied.");
    EXPECT_EQ(fakeUi.boxes[0].type, MB_OK);
    EXPECT_EQ(fakeUi.boxes[0].caption, kWindowTitle);
    EXPECT_TRUE(Exists("TALLIMO/ser900.ini"));
    EXPECT_EQ(ReadBytes("TALLIMO/S9009502.dat"), ExpectedMonth(&state));
    EXPECT_FALSE(Exists("TALLIMO/S9009412.dat"));
    EXPECT_EQ(DosCurrentPath(), "C:\\SRC");  // back in the source directory
}

// A disk that fills up inside a file leaves no torn file: a torn ser900.ini would pass for a
// sample already there, a torn month for counts cut short. The files written whole stay, and a
// second OK writes the series whole.
TEST_F(InstallSampleWriter, AFileTheDiskCannotTakeWholeIsNotLeftTorn) {
    InjectFault("dos-write", 1);  // ser900.ini
    EXPECT_FALSE(WriteSampleSeriesOn(HWND{}, kMarch1995));
    ClearFaults();
    EXPECT_FALSE(Exists("TALLIMO/ser900.ini"));
    EXPECT_EQ(fakeUi.boxes.size(), 1u);

    ASSERT_TRUE(WriteSampleSeriesOn(HWND{}, kMarch1995));
    EXPECT_EQ(ReadBytes("TALLIMO/ser900.ini"), SampleDefinitionBytes());

    std::filesystem::current_path(HostPath("."));  // out of TALLIMO: Windows keeps the current one
    std::filesystem::remove_all(HostPath("TALLIMO"));
    std::filesystem::create_directories(HostPath("TALLIMO"));
    InjectFault("dos-write", 3);  // the second month
    EXPECT_FALSE(WriteSampleSeriesOn(HWND{}, kMarch1995));
    ClearFaults();
    EXPECT_EQ(ReadBytes("TALLIMO/ser900.ini"), SampleDefinitionBytes());
    EXPECT_EQ(ReadBytes("TALLIMO/S9009502.dat").size(), kSampleMonthFileSize);
    EXPECT_FALSE(Exists("TALLIMO/S9009501.dat"));
}

}  // namespace
}  // namespace install::testing
