// The program's own temporary files: deleted when the program is interrupted, and told apart
// from the user's files when a killed run left them behind.
#include <signal.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "child_process.h"
#include "dos_fixture.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

using tallimo::testing::InChild;

class DosTemporaryFiles : public DosFixture {
  protected:
    // Whether the file system of the scratch directory keeps marks on files.
    bool KeepsMarks() {
        Write("probe", "");
        return setxattr(HostPath("probe").c_str(), "user.tallimo.probe", "1", 1, 0) == 0;
    }

    static void Made(const char* name, int (*create)(const char*, int*)) {
        int handle = -1;
        if (create(name, &handle) != DOS_OK) {
            _exit(90);
        }
        UINT done = 0;
        DosWrite(handle, "scratch", 7, &done);
    }
};

TEST_F(DosTemporaryFiles, AnInterruptedProgramDeletesItsOwnFilesAndNoOthers) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const int status = InChild([&] {
            Made("rep007.tmp", DosCreateScratch);
            Made("~tallo00.tmp", DosCreateTemporary);
            // Deleted by the program and then the user's: the user's stays.
            Made("gone.tmp", DosCreateScratch);
            DosDelete("gone.tmp");
            Write("gone.tmp", "the user's own");
            // Put in place under the user's name: it is the user's file now.
            Made("~tallo01.tmp", DosCreateTemporary);
            DosReplace("~tallo01.tmp", "report.txt");
            raise(signal);
            _exit(91);  // the signal did not end the program
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_FALSE(Exists("rep007.tmp"));
        EXPECT_FALSE(Exists("~tallo00.tmp"));
        EXPECT_EQ(Read("gone.tmp"), "the user's own");
        EXPECT_EQ(Read("report.txt"), "scratch");
        std::filesystem::remove(HostPath("gone.tmp"));
        std::filesystem::remove(HostPath("report.txt"));
    }
}

TEST_F(DosTemporaryFiles, AnIgnoredSignalStaysIgnored) {
    const int status = InChild([&] {
        signal(SIGHUP, SIG_IGN);
        Made("rep007.tmp", DosCreateScratch);
        raise(SIGHUP);
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(Exists("rep007.tmp"));
}

TEST_F(DosTemporaryFiles, OnlyAFileAKilledRunLeftIsTakenForLeftBehind) {
    if (!KeepsMarks()) {
        GTEST_SKIP() << "the file system keeps no marks on files";
    }
    // A run killed while it wrote (no cleanup at all), one that finished its file, and this
    // process's own, still running.
    ASSERT_TRUE(WIFEXITED(InChild([] { Made("~tallo00.tmp", DosCreateTemporary); })));
    ASSERT_TRUE(WIFEXITED(InChild([] {
        Made("~tallo01.tmp", DosCreateTemporary);
        int handle = -1;
        DosOpen("~tallo01.tmp", OpenAccess::Write, OpenShare::Compatible, &handle);
        DosFinishTemporary(handle);
    })));
    int own = -1;
    ASSERT_EQ(DosCreateTemporary("~tallo02.tmp", &own), DOS_OK);
    Write("~tallo03.tmp", "the user's own");
    std::filesystem::create_symlink(HostPath("~tallo00.tmp"), HostPath("~tallo04.tmp"));

    EXPECT_TRUE(DosIsLeftTemporary("~TALLO00.TMP"));
    EXPECT_FALSE(DosIsLeftTemporary("~tallo01.tmp"));
    EXPECT_FALSE(DosIsLeftTemporary("~tallo02.tmp"));
    EXPECT_FALSE(DosIsLeftTemporary("~tallo03.tmp"));
    EXPECT_FALSE(DosIsLeftTemporary("~tallo04.tmp"));  // a link is nobody's temporary file
    EXPECT_FALSE(DosIsLeftTemporary("~tallo05.tmp"));  // nothing there

    // Left behind, but open for writing by some process: not taken.
    int writer = -1;
    ASSERT_EQ(DosOpen("~tallo00.tmp", OpenAccess::Write, OpenShare::Compatible, &writer), DOS_OK);
    EXPECT_FALSE(DosIsLeftTemporary("~tallo00.tmp"));
    DosClose(writer);
    DosClose(own);
}

}  // namespace
}  // namespace platform::testing
