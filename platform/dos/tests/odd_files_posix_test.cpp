// Names that hold something other than an ordinary file of the program's own: a FIFO or a
// device where a file is read, a link planted on a scratch name.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dos_fixture.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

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

}  // namespace
}  // namespace platform::testing
