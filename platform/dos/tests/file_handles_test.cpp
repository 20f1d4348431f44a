/*
 * Checks files used by handle: opening, creating, reading, writing, seeking and closing, with the
 * error codes for failures. A handle is good until DosClose. Byte counts come back through a
 * pointer, and a write to a full disk still returns DOS_OK, so callers have to compare the count.
 * Open handles affect later opens of the same file even within one process, which makes the order
 * of opens and closes matter.
 */
#include "dos_fixture.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

class DosHandles : public DosFixture {};

// Reads until a call returns fewer than 7 bytes: ten bytes come as 7 and 3, and a length that is a
// multiple of 7 takes a last read of 0.
std::string ReadAll(int handle) {
    std::string bytes;
    char buffer[7];  // small, so reads go round more than once
    UINT got = 0;
    do {
        EXPECT_EQ(DosRead(handle, buffer, sizeof buffer, &got), DOS_OK);
        bytes.append(buffer, got);
    } while (got == sizeof buffer);
    return bytes;
}

TEST_F(DosHandles, OpensANameWrittenInAnotherCase) {
    Write("S9009403.dat", "month data");
    int handle = -1;
    ASSERT_EQ(DosOpen("s9009403.dat", OpenAccess::Read, OpenShare::Compatible, &handle), DOS_OK);
    // DOS keeps 0 to 4 for its standard handles, so files start at 5.
    EXPECT_GE(handle, 5);
    EXPECT_EQ(ReadAll(handle), "month data");
    EXPECT_EQ(DosClose(handle), DOS_OK);
    EXPECT_EQ(DosClose(handle), ERROR_INVALID_HANDLE);  // closed already
}

TEST_F(DosHandles, FileNotFoundAndPathNotFoundAreTold) {
    Write("DIR/file.txt", "x");
    struct Case {
        const char* name;
        int error;
    };
    // A missing last part is a missing file; a missing or unusable part before it is a missing
    // path.
    const Case cases[] = {
        {"missing.txt", ERROR_FILE_NOT_FOUND},
        {"dir\\missing.txt", ERROR_FILE_NOT_FOUND},
        {"nodir\\file.txt", ERROR_PATH_NOT_FOUND},
        {"dir\\file.txt\\x", ERROR_PATH_NOT_FOUND},  // a file is no directory
        {"Q:\\file.txt", ERROR_PATH_NOT_FOUND},      // no such drive
        {"dir", ERROR_ACCESS_DENIED},                // a directory is no file
        {"C:\\", ERROR_ACCESS_DENIED},
        {"dir\\*.txt", ERROR_INVALID_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value other than -1, so the check below shows that a failed open sets the
        // handle.
        int handle = 99;
        EXPECT_EQ(DosOpen(c.name, OpenAccess::Read, OpenShare::Compatible, &handle), c.error);
        EXPECT_EQ(handle, -1);
    }
}

TEST_F(DosHandles, CreateWritesSeeksAndReads) {
    int handle = -1;
    ASSERT_EQ(DosCreate("New File.BIN", &handle), DOS_OK);
    UINT done = 0;
    ASSERT_EQ(DosWrite(handle, "0123456789", 10, &done), DOS_OK);
    EXPECT_EQ(done, 10u);
    DWORD position = 0;
    ASSERT_EQ(DosSeek(handle, 3, SeekFrom::Start, &position), DOS_OK);
    EXPECT_EQ(position, 3u);
    char buffer[4] = {};
    ASSERT_EQ(DosRead(handle, buffer, 3, &done), DOS_OK);
    EXPECT_EQ(std::string(buffer, done), "345");
    // Ten bytes less 2 is 8; from there, 20 back would be -12, which is refused.
    ASSERT_EQ(DosSeek(handle, -2, SeekFrom::End, &position), DOS_OK);
    EXPECT_EQ(position, 8u);
    EXPECT_EQ(DosSeek(handle, -20, SeekFrom::Current, &position), ERROR_NEGATIVE_SEEK);
    // The last good seek went to 8. Under DOS itself a write of no bytes cuts the file at the
    // position, but here all ten bytes remain.
    ASSERT_EQ(DosWrite(handle, "", 0, &done), DOS_OK);  // changes nothing
    ASSERT_EQ(DosClose(handle), DOS_OK);
    EXPECT_EQ(Read("New File.BIN"), "0123456789");  // created with the case given

    // DosCreate again truncates the file under its own name.
    ASSERT_EQ(DosCreate("NEW FILE.bin", &handle), DOS_OK);
    ASSERT_EQ(DosClose(handle), DOS_OK);
    EXPECT_EQ(Read("New File.BIN"), "");
    EXPECT_FALSE(Exists("NEW FILE.bin"));

    // The existing file is found despite the other letter case, so creating a new one is refused.
    EXPECT_EQ(DosCreateNew("new file.bin", &handle), ERROR_FILE_EXISTS);
    EXPECT_EQ(DosCreate("nodir\\x.bin", &handle), ERROR_PATH_NOT_FOUND);
}

TEST_F(DosHandles, AccessIsChecked) {
    Write("a.txt", "abc");
    int reader = -1, writer = -1;
    ASSERT_EQ(DosOpen("a.txt", OpenAccess::Read, OpenShare::Compatible, &reader), DOS_OK);
    ASSERT_EQ(DosOpen("a.txt", OpenAccess::Write, OpenShare::Compatible, &writer), DOS_OK);
    UINT done = 0;
    char c;
    // Both handles are on one file that allows reading and writing, so the access asked for at the
    // open decides.
    EXPECT_EQ(DosWrite(reader, "x", 1, &done), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosRead(writer, &c, 1, &done), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosRead(12345, &c, 1, &done), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosWrite(-1, "x", 1, &done), ERROR_INVALID_HANDLE);
    DosClose(reader);
    DosClose(writer);
}

TEST_F(DosHandles, AWriteProtectedFileIsNotWritten) {
    Write("locked.txt", "keep");
    std::filesystem::permissions(HostPath("locked.txt"), std::filesystem::perms::owner_read);
    int handle = -1;
    EXPECT_EQ(DosOpen("LOCKED.TXT", OpenAccess::ReadWrite, OpenShare::Compatible, &handle),
              ERROR_ACCESS_DENIED);
    // DosCreate empties an existing file, so it needs write permission and has to fail before it
    // truncates.
    EXPECT_EQ(DosCreate("LOCKED.TXT", &handle), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Read("locked.txt"), "keep");
    EXPECT_EQ(DosOpen("LOCKED.TXT", OpenAccess::Read, OpenShare::Compatible, &handle), DOS_OK);
    DosClose(handle);
}

TEST_F(DosHandles, AFullDiskGivesAShortWrite) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    DriveSetting drive;
    drive.letter = 'V';
    drive.type = DRIVE_FIXED;
    drive.root = "/dev";
    ConfigureDrive(drive);
    int handle = -1;
    // Linux's /dev/full can be opened, but answers a write with a disk-full error. The name FULL
    // finds it without regard to case.
    ASSERT_EQ(DosOpen("V:\\FULL", OpenAccess::Write, OpenShare::Compatible, &handle), DOS_OK);
    UINT done = 99;
    // The count alone tells of the full disk: 0 of 5 bytes.
    EXPECT_EQ(DosWrite(handle, "bytes", 5, &done), DOS_OK);
    EXPECT_EQ(done, 0u);
    DosClose(handle);
}

TEST_F(DosHandles, InjectedFaults) {
    Write("a.txt", "abc");
    int handle = -1;
    // With a count of 1 the next open fails and the one after it succeeds.
    InjectFault("dos-open", 1);
    EXPECT_EQ(DosOpen("a.txt", OpenAccess::Read, OpenShare::Compatible, &handle),
              ERROR_ACCESS_DENIED);
    ASSERT_EQ(DosOpen("a.txt", OpenAccess::ReadWrite, OpenShare::Compatible, &handle), DOS_OK);
    InjectFault("dos-read", 1);
    InjectFault("dos-write", 1);
    char buffer[3];
    UINT done = 7;
    EXPECT_EQ(DosRead(handle, buffer, 3, &done), ERROR_ACCESS_DENIED);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(DosWrite(handle, "xyz", 3, &done), DOS_OK);  // as a full disk
    EXPECT_EQ(done, 0u);
    // All three bytes can still be read, so the failed calls moved neither the position nor the
    // contents.
    EXPECT_EQ(DosRead(handle, buffer, 3, &done), DOS_OK);
    EXPECT_EQ(done, 3u);
    DosClose(handle);
    InjectFault("dos-create", 1);
    EXPECT_EQ(DosCreate("b.txt", &handle), ERROR_ACCESS_DENIED);
    // The failed create leaves no empty file behind.
    EXPECT_FALSE(Exists("b.txt"));
}

TEST_F(DosHandles, ExclusiveOpenKeepsOthersOut) {
    Write("lib.dll", "x");
    int exclusive = -1, other = -1;
    ASSERT_EQ(DosOpen("lib.dll", OpenAccess::ReadWrite, OpenShare::DenyReadWrite, &exclusive),
              DOS_OK);
    // While the exclusive handle is open, a plain read, a second exclusive open and a create are
    // refused alike.
    EXPECT_EQ(DosOpen("lib.dll", OpenAccess::Read, OpenShare::Compatible, &other),
              ERROR_SHARING_VIOLATION);
    EXPECT_EQ(DosOpen("lib.dll", OpenAccess::ReadWrite, OpenShare::DenyReadWrite, &other),
              ERROR_SHARING_VIOLATION);
    EXPECT_EQ(DosCreate("lib.dll", &other), ERROR_SHARING_VIOLATION);
    // Our own writer counts as well.
    DosClose(exclusive);
    EXPECT_EQ(Read("lib.dll"), "x");  // not truncated (Windows lets nobody read it while held)
    ASSERT_EQ(DosOpen("lib.dll", OpenAccess::Write, OpenShare::Compatible, &other), DOS_OK);
    // The rule works both ways: an exclusive open also fails while a plain writer has the file.
    EXPECT_EQ(DosOpen("lib.dll", OpenAccess::ReadWrite, OpenShare::DenyReadWrite, &exclusive),
              ERROR_SHARING_VIOLATION);
    DosClose(other);
}

}  // namespace
}  // namespace platform::testing
