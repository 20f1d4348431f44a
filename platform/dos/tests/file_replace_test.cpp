// Replacing a file in one step: the exclusive create of the new file, its commit and the rename
// over the old one.
#include <algorithm>
#include <filesystem>

#include "dos_fixture.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

// Adds a listing of the whole scratch directory, which shows in one comparison that the new file's
// temporary name is gone, that nothing else was left behind and how the remaining name is spelled.
class DosReplacing : public DosFixture {
  protected:
    // The names in the scratch directory, as stored.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            names.push_back(entry.path().filename().generic_string());
        }
        // The directory iterator gives entries in no set order, so they are sorted to be compared
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DosReplacing, ReplacesAnExistingFileUnderItsStoredName) {
    Write("S9009403.dat", "old month");
    Write("s9009403.~da", "new month");
    ASSERT_EQ(DosReplace("s9009403.~da", "s9009403.dat"), DOS_OK);
    // The call said s9009403.dat, but the file keeps the stored spelling S9009403.dat. Taking the
    // spelling from the call could leave both names side by side on a case-sensitive host.
    EXPECT_EQ(Names(), (std::vector<std::string>{"S9009403.dat"}));
    EXPECT_EQ(Read("S9009403.dat"), "new month");
}

TEST_F(DosReplacing, GivesTheNameWhenThereIsNoFileOfThatName) {
    Write("ser001.~in", "definition");
    // The new file is found in another case, and with no old file to take a spelling from, the
    // target is named just as the call gives it.
    ASSERT_EQ(DosReplace("SER001.~IN", "ser001.ini"), DOS_OK);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ser001.ini"}));
    EXPECT_EQ(Read("ser001.ini"), "definition");
}

TEST_F(DosReplacing, RefusesWhatItMayNotReplaceAndLeavesBothFiles) {
    Write("new.tmp", "new");
    Write("readonly.dat", "kept");
    // All write permission goes. A POSIX rename asks for write access to the directory and not to
    // the file it replaces, so there the refusal has to come from the service itself.
    std::filesystem::permissions(HostPath("readonly.dat"), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
    MakeDirectory("folder");
    struct Case {
        const char* what;
        const char* newFile;
        const char* name;
        int error;
    };
    const Case cases[] = {
        {"no new file", "missing.tmp", "x.dat", ERROR_FILE_NOT_FOUND},
        {"no such directory", "new.tmp", "nodir\\x.dat", ERROR_PATH_NOT_FOUND},
        {"a read-only file", "new.tmp", "READONLY.DAT", ERROR_ACCESS_DENIED},
        {"a directory", "new.tmp", "folder", ERROR_ACCESS_DENIED},
        {"a directory as the new file", "folder", "x.dat", ERROR_ACCESS_DENIED},
        {"another drive", "new.tmp", "Z:\\x.dat", ERROR_NOT_SAME_DEVICE},
        {"a bad name", "new.tmp", "a/b.dat", ERROR_INVALID_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DosReplace(c.newFile, c.name), c.error);
        // The cases share these files, so they are checked after each one: a refused replace that
        // had used up new.tmp would spoil the cases after it.
        EXPECT_EQ(Read("new.tmp"), "new");
        EXPECT_EQ(Read("readonly.dat"), "kept");
    }
    EXPECT_TRUE(std::filesystem::is_directory(HostPath("folder")));
    EXPECT_FALSE(Exists("x.dat"));
}

TEST_F(DosReplacing, AnInjectedFaultLeavesTheOldFile) {
    Write("s0019403.dat", "old");
    Write("s0019403.~da", "new");
    InjectFault("dos-replace", 1);
    EXPECT_EQ(DosReplace("s0019403.~da", "s0019403.dat"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Read("s0019403.dat"), "old");
    EXPECT_EQ(Read("s0019403.~da"), "new");
    // The same call works once the fault is spent, which shows that the failed one left the new
    // file ready for another try.
    EXPECT_EQ(DosReplace("s0019403.~da", "s0019403.dat"), DOS_OK);
    EXPECT_EQ(Read("s0019403.dat"), "new");
}

TEST_F(DosReplacing, CommitPutsAnOpenFileOnTheDisk) {
    int handle = -1;
    ASSERT_EQ(DosCreate("data.bin", &handle), DOS_OK);
    WriteHandle(handle, "bytes");
    EXPECT_EQ(DosCommit(handle), DOS_OK);
    InjectFault("dos-commit", 1);
    EXPECT_EQ(DosCommit(handle), ERROR_ACCESS_DENIED);
    // A failed commit does not close the handle; the writer still has to do that, and only then
    // does DosCommit find the handle invalid.
    EXPECT_EQ(DosClose(handle), DOS_OK);
    EXPECT_EQ(DosCommit(handle), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Read("data.bin"), "bytes");
}

TEST_F(DosReplacing, TheHeldFileCanBeRenamedOverTheOldOne) {
    Write("s0019403.dat", "old");
    int held = -1;
    ASSERT_EQ(DosCreateExclusive("s0019403.~da", &held), DOS_OK);
    WriteHandle(held, "new");
    // The bytes are committed before the rename, so that the final name does not come to stand for
    // contents that are not on the disk yet.
    ASSERT_EQ(DosCommit(held), DOS_OK);
    ASSERT_EQ(DosReplace("s0019403.~da", "s0019403.dat"), DOS_OK);
    // DosReplace leaves the handle open under the new name, so the caller closes it, unlike after
    // a successful DosReplaceAndClose.
    EXPECT_EQ(DosClose(held), DOS_OK);
    EXPECT_EQ(Names(), (std::vector<std::string>{"s0019403.dat"}));
    EXPECT_EQ(Read("s0019403.dat"), "new");
}

// Renamed while held, the file is free the moment it has its name; a rename that fails keeps it
// held, so that the writer can still remove it before anyone else takes it.
TEST_F(DosReplacing, ReplaceAndCloseEndsTheHoldWithTheRename) {
    Write("s0019403.dat", "old");
    int held = -1;
    ASSERT_EQ(DosCreateExclusive("s0019403.~da", &held), DOS_OK);
    WriteHandle(held, "new");
    ASSERT_EQ(DosCommit(held), DOS_OK);

    InjectFault("dos-replace", 1);
    EXPECT_EQ(DosReplaceAndClose(held, "s0019403.~da", "s0019403.dat"), ERROR_ACCESS_DENIED);
    int other = -1;
    // The sharing violation is the proof that the failed rename kept the hold: had the handle been
    // closed, this create would have succeeded and emptied the file.
    EXPECT_EQ(DosCreateExclusive("s0019403.~da", &other), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(Read("s0019403.dat"), "old");

    ASSERT_EQ(DosReplaceAndClose(held, "s0019403.~da", "s0019403.dat"), DOS_OK);
    EXPECT_EQ(DosClose(held), ERROR_INVALID_HANDLE);  // closed
    EXPECT_EQ(Names(), (std::vector<std::string>{"s0019403.dat"}));
    ASSERT_EQ(DosOpen("s0019403.dat", OpenAccess::Read, OpenShare::Compatible, &other), DOS_OK);
    EXPECT_EQ(ReadHandle(other), "new");
    EXPECT_EQ(DosClose(other), DOS_OK);
    // The scratch name is gone by now as well, so this answer also shows that a bad handle is
    // reported ahead of a missing file.
    EXPECT_EQ(DosReplaceAndClose(12345, "s0019403.~da", "s0019403.dat"), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace platform::testing
