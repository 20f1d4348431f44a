// Names that hold something other than an ordinary file of the program's own: a FIFO or a
// device where a file is read, a link planted on a scratch name, a file another program holds.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "dos_fixture.h"
#include "held_file.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

using namespace std::chrono_literals;
using tallimo::testing::HeldFile;

// A read that blocks would hang the test; the alarm ends the process instead, so it fails.
class DosOddFiles : public DosFixture {
  protected:
    void SetUp() override {
        DosFixture::SetUp();
        alarm(60);
    }
    void TearDown() override {
        alarm(0);
        DosFixture::TearDown();
    }
};

TEST_F(DosOddFiles, NothingButAnOrdinaryFileIsReadAndNothingBlocks) {
    ASSERT_EQ(mkfifo(HostPath("tallo.ini").c_str(), 0644), 0);
    MakeDirectory("report.ini");
    DriveSetting devices;
    devices.letter = 'V';
    devices.root = "/dev";
    ConfigureDrive(devices);
    for (const char* name : {"TALLO.INI", "report.ini", "V:\\zero", "V:\\null"}) {
        SCOPED_TRACE(name);
        int handle = -1;
        EXPECT_EQ(DosOpen(name, OpenAccess::Read, OpenShare::Compatible, &handle),
                  ERROR_ACCESS_DENIED);
        EXPECT_EQ(handle, -1);
        EXPECT_EQ(FileOpen(name, "rb"), nullptr);
        int error = DOS_OK;
        EXPECT_EQ(FileOpenWaiting(name, "rb", &error), nullptr);
        EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    }
    // Nor is a FIFO written to, created over or truncated.
    int handle = -1;
    EXPECT_EQ(DosOpen("tallo.ini", OpenAccess::Write, OpenShare::Compatible, &handle),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosCreate("tallo.ini", &handle), ERROR_ACCESS_DENIED);
    EXPECT_EQ(FileOpen("tallo.ini", "wb"), nullptr);
    EXPECT_EQ(FileOpen("tallo.ini", "ab"), nullptr);
    struct stat info {};
    ASSERT_EQ(lstat(HostPath("tallo.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(DosOddFiles, AScratchFileIsMadeAnewAndNeverThroughALink) {
    Write("mine.txt", "the user's own");
    const struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& name)> plant;
    } cases[] = {
        {"a link to a file",
         [&](const auto& name) { std::filesystem::create_symlink(HostPath("mine.txt"), name); }},
        {"a link to a file not yet there",
         [&](const auto& name) { std::filesystem::create_symlink(HostPath("new.txt"), name); }},
        {"a link to a directory",
         [&](const auto& name) {
             MakeDirectory("sub");
             std::filesystem::create_symlink(HostPath("sub"), name);
         }},
        {"a FIFO", [](const auto& name) { ASSERT_EQ(mkfifo(name.c_str(), 0644), 0); }},
        {"an earlier scratch file",
         [](const auto& name) {
             std::filesystem::create_directories(name.parent_path());
             FILE* earlier = std::fopen(name.c_str(), "wb");
             std::fputs("earlier", earlier);
             std::fclose(earlier);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(HostPath("REP007.TMP"));
        int handle = -1;
        ASSERT_EQ(DosCreateScratch("rep007.tmp", &handle), DOS_OK);
        UINT done = 0;
        EXPECT_EQ(DosWrite(handle, "report", 6, &done), DOS_OK);
        EXPECT_EQ(DosClose(handle), DOS_OK);

        EXPECT_EQ(Read("mine.txt"), "the user's own");
        EXPECT_FALSE(Exists("new.txt"));
        EXPECT_FALSE(Exists("sub/REP007.TMP") || Exists("sub/rep007.tmp"));
        struct stat info {};
        ASSERT_EQ(lstat(HostPath("REP007.TMP").c_str(), &info), 0);  // the name as it stood
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(Read("REP007.TMP"), "report");
        std::filesystem::remove(HostPath("REP007.TMP"));
    }
    int fresh = -1;
    ASSERT_EQ(DosCreateScratch("rep007.tmp", &fresh), DOS_OK);  // and where nothing was
    EXPECT_EQ(DosClose(fresh), DOS_OK);
    EXPECT_EQ(Read("rep007.tmp"), "");
    std::filesystem::remove(HostPath("rep007.tmp"));

    // A directory of that name is no scratch file of the program's, and stays.
    MakeDirectory("rep007.tmp/inside");
    int handle = -1;
    EXPECT_EQ(DosCreateScratch("rep007.tmp", &handle), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(Exists("rep007.tmp/inside"));
}

TEST_F(DosOddFiles, AStreamOverAHandleOwnsIt) {
    int handle = -1;
    ASSERT_EQ(DosCreateNew("new.txt", &handle), DOS_OK);
    DosFile* file = FileOpenHandle(handle, "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FilePuts("line\r\n", file), 0);
    EXPECT_EQ(FileClose(file), 0);
    EXPECT_EQ(DosClose(handle), ERROR_INVALID_HANDLE);  // closed with the stream
    EXPECT_EQ(Read("new.txt"), "line\r\n");

    ASSERT_EQ(DosOpen("new.txt", OpenAccess::Read, OpenShare::Compatible, &handle), DOS_OK);
    EXPECT_EQ(FileOpenHandle(handle, "wb"), nullptr);  // a read handle is not written through
    file = FileOpenHandle(handle, "rb");
    ASSERT_NE(file, nullptr);
    char line[16];
    ASSERT_NE(FileGets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "line\r\n");
    EXPECT_EQ(FileClose(file), 0);

    EXPECT_EQ(FileOpenHandle(handle, "rb"), nullptr);  // no longer open
    EXPECT_EQ(FileOpenHandle(-1, "rb"), nullptr);
}

TEST_F(DosOddFiles, AFileHeldForAMomentIsWaitedFor) {
    Write("s9009402.dat", "counts");
    HeldFile held(HostPath("s9009402.dat").generic_string());
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(FileOpen("s9009402.dat", "rb"), nullptr);  // busy: no wait

    held.ReleaseAfter(500ms);
    int error = -1;
    DosFile* file = FileOpenWaiting("s9009402.dat", "rb", &error);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(error, DOS_OK);
    char bytes[16] = {};
    EXPECT_EQ(FileRead(bytes, 1, sizeof bytes, file), 6u);
    EXPECT_STREQ(bytes, "counts");
    EXPECT_EQ(FileClose(file), 0);
}

TEST_F(DosOddFiles, AFileStillHeldAfterTheWaitIsToldAsBusy) {
    Write("s9009402.dat", "counts");
    HeldFile held(HostPath("s9009402.dat").generic_string());
    ASSERT_TRUE(held.Held());
    int error = DOS_OK;
    EXPECT_EQ(FileOpenWaiting("s9009402.dat", "rb", &error), nullptr);
    EXPECT_EQ(error, ERROR_SHARING_VIOLATION);

    EXPECT_EQ(FileOpenWaiting("s9009403.dat", "rb", &error), nullptr);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);  // missing is not busy, and is not waited for

    InjectFault("dos-open", 1);
    EXPECT_EQ(FileOpenWaiting("s9009402.dat", "rb", &error), nullptr);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ShouldFail("dos-open"));  // one call, one count
}

TEST_F(DosOddFiles, RetryingStopsAtTheFirstAnswerThatIsNotBusy) {
    int calls = 0;
    EXPECT_EQ(DosRetryWhileBusy([&] { return ++calls < 4 ? ERROR_SHARING_VIOLATION : DOS_OK; }),
              DOS_OK);
    EXPECT_EQ(calls, 4);
    calls = 0;
    EXPECT_EQ(DosRetryWhileBusy([&] {
                  ++calls;
                  return ERROR_FILE_NOT_FOUND;
              }),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform::testing
