// Execute bits on new programs, exclusive opens against holders in other processes and directory
// permissions: Linux's own parts of files by handle (Windows knows a program by its name and
// refuses conflicting opens through its own share flags).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos_fixture.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

class DosHandlesPosix : public DosFixture {};

// The extension decides whether a new file gets execute permission, and its letter case does not
// matter. A file named exe has no extension and stays plain.
TEST_F(DosHandlesPosix, NewProgramsCanBeStarted) {
    struct Case {
        const char* name;
        bool executable;
    };
    const Case cases[] = {
        {"TALLOREP.EXE", true}, {"setup.com", true}, {"RUN.Bat", true},
        {"README.TXT", false},  {"exe", false},      {"S9009403.DAT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int handle = -1;
        ASSERT_EQ(DosCreate(c.name, &handle), DOS_OK);
        EXPECT_EQ(DosClose(handle), DOS_OK);
        EXPECT_EQ(access(HostPath(c.name).c_str(), X_OK) == 0, c.executable);
    }
}

// A child process that keeps the file open until the test lets it go.
class Holder {
  public:
    // Two pipes keep the processes in step: the child sends one byte on ready after its open, then
    // blocks on release until the parent closes its end. The constructor returns after that byte,
    // so the file is already held when the test goes on.
    Holder(const std::filesystem::path& path, int flags) {
        int ready[2], release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The child must give up its own copy of the write end, or its read on release[0]
            // would never see the end of the pipe.
            close(release[1]);
            const int fd = open(path.c_str(), flags);
            char c = fd >= 0 ? 'y' : 'n';
            (void)!write(ready[1], &c, 1);
            (void)!read(release[0], &c, 1);
            // Leaves without running the exit handlers and stdio flushing inherited from the test
            // program.
            _exit(0);
        }
        // With the parent's copy closed, a child that dies early makes the read below return 0
        // instead of hanging.
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char c = 0;
        EXPECT_EQ(read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        close(ready[0]);
    }
    ~Holder() { Release(); }
    // Closing the pipe ends the child's read, and waiting for its exit makes sure its file is
    // closed before the next open. A second call, such as the destructor's, does nothing because
    // pid_ is -1.
    void Release() {
        if (pid_ > 0) {
            close(release_);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
};

TEST_F(DosHandlesPosix, ExclusiveOpenIsRefusedWhileAnotherProcessWrites) {
    Write("WINDOWS/SYSTEM/ctl3dv2.dll", "old library");
    const char* name = "C:\\WINDOWS\\SYSTEM\\CTL3DV2.DLL";
    int handle = -1;
    {
        Holder writer(HostPath("WINDOWS/SYSTEM/ctl3dv2.dll"), O_WRONLY);
        EXPECT_EQ(DosOpen(name, OpenAccess::ReadWrite, OpenShare::DenyReadWrite, &handle),
                  ERROR_SHARING_VIOLATION);
        // An ordinary open still works beside the writer.
        ASSERT_EQ(DosOpen(name, OpenAccess::Read, OpenShare::Compatible, &handle), DOS_OK);
        DosClose(handle);
    }
    {
        Holder reader(HostPath("WINDOWS/SYSTEM/ctl3dv2.dll"), O_RDONLY);
        // A reader in another process does not stand in the way, unlike the writer above.
        ASSERT_EQ(DosOpen(name, OpenAccess::ReadWrite, OpenShare::DenyReadWrite, &handle), DOS_OK);
        DosClose(handle);
    }
    ASSERT_EQ(DosOpen(name, OpenAccess::ReadWrite, OpenShare::DenyReadWrite, &handle), DOS_OK);
    DosClose(handle);
}

TEST_F(DosHandlesPosix, ExclusiveOpenIsRefusedInAWriteProtectedDirectory) {
    Write("SYS/lib.dll", "x");
    std::filesystem::permissions(
        HostPath("SYS"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    int handle = -1;
    // The exclusive open needs a writable directory; the plain read-write open of the same file
    // below does not.
    EXPECT_EQ(DosOpen("SYS\\LIB.DLL", OpenAccess::ReadWrite, OpenShare::DenyReadWrite, &handle),
              ERROR_ACCESS_DENIED);
    ASSERT_EQ(DosOpen("SYS\\LIB.DLL", OpenAccess::ReadWrite, OpenShare::Compatible, &handle),
              DOS_OK);
    DosClose(handle);
    // Deleting lib.dll needs write permission on SYS, so it is given back for the cleanup.
    std::filesystem::permissions(HostPath("SYS"), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace platform::testing
