/*
 * Tests the copying of single files, the moving of an earlier version into OLDTALLO and the whole
 * copy step, each against a small file tree set up by InstallFixture. The code under test gets DOS
 * paths such as C:\SRC\FILE.BIN, while the checks reach the same files by relative paths such as
 * SRC/FILE.BIN. Source files hold PatternBytes of their size, seeded by their place in
 * kProductFiles from 1 on. InjectFault makes a numbered call of one DOS operation fail until
 * ClearFaults.
 */
#include "file_copy.h"

#include <gtest/gtest.h>

#include "install_fixture.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "test_env.h"

namespace install::testing {
namespace {

using namespace platform;

class InstallFileCopy : public InstallFixture {};

TEST_F(InstallFileCopy, CopiesEverySizeWholeWithItsDateAndTime) {
    // Covers the empty file, a single byte, the sizes around 512, an exact multiple and a longer
    // odd length. From the second round on COPY.BIN already exists, so replacing a target is
    // covered too.
    for (std::size_t size : {0u, 1u, 511u, 512u, 513u, 1024u, 1500u}) {
        SCOPED_TRACE(size);
        const std::string bytes = PatternBytes(size, 9);
        WriteBytes("SRC/FILE.BIN", bytes);
        // A fixed date in the past; a copy that merely got the current time would fail the
        // comparison below.
        SetDosTime("C:\\SRC\\FILE.BIN", PackDosDate(1993, 2, 3), PackDosTime(4, 5, 6));
        ASSERT_TRUE(CopyFileBytes("C:\\SRC\\FILE.BIN", "C:\\COPY.BIN"));
        EXPECT_EQ(ReadBytes("COPY.BIN"), bytes);
        EXPECT_EQ(DosDateOf("C:\\COPY.BIN"), PackDosDate(1993, 2, 3));
        EXPECT_EQ(DosTimeOf("C:\\COPY.BIN"), PackDosTime(4, 5, 6));
    }
}

TEST_F(InstallFileCopy, FailsWithoutSourceOrTargetDirectory) {
    EXPECT_FALSE(CopyFileBytes("C:\\SRC\\NOSUCH.EXE", "C:\\COPY.BIN"));
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(Exists("COPY.BIN"));
    // The source exists here, so the failure is due to the missing directory, which the copy does
    // not create.
    EXPECT_FALSE(CopyFileBytes("C:\\SRC\\TALLO.EXE", "C:\\NODIR\\TALLO.EXE"));
}

// A copy that fails on the way leaves the target as it was, whole, and nothing beside it.
TEST_F(InstallFileCopy, AFailedCopyLeavesTheOldFileWhole) {
    // The call numbers place the faults: the second write and the third read fail when part of the
    // data has already been handled, while commit, replace and create fail on their first call.
    const struct {
        const char* fault;
        int call;
    } cases[] = {
        {"dos-write", 2}, {"dos-read", 3}, {"dos-commit", 1}, {"dos-replace", 1}, {"dos-create", 1},
    };
    WriteBytes("SRC/FILE.EXE", PatternBytes(1500, 3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Written anew each round, so one round cannot hide the damage done by another.
        WriteBytes("TALLIMO/FILE.EXE", "the earlier program");
        InjectFault(c.fault, c.call);
        EXPECT_FALSE(CopyFileBytes("C:\\SRC\\FILE.EXE", "C:\\TALLIMO\\FILE.EXE"));
        ClearFaults();
        EXPECT_EQ(ReadBytes("TALLIMO/FILE.EXE"), "the earlier program");
        // Counts the directory entries: only FILE.EXE may remain, so a leftover temporary file
        // would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(HostPath("TALLIMO")),
                                std::filesystem::directory_iterator()),
                  1);
    }
    // The same copy succeeds once the faults are cleared, which shows that they caused the
    // failures and that nothing left behind blocks a retry.
    ASSERT_TRUE(CopyFileBytes("C:\\SRC\\FILE.EXE", "C:\\TALLIMO\\FILE.EXE"));
    EXPECT_EQ(ReadBytes("TALLIMO/FILE.EXE"), PatternBytes(1500, 3));
}

// Whoever can write the target directory cannot make the copy write into another file: names
// already taken for the copy, by links or files, are passed over and left as they are.
TEST_F(InstallFileCopy, NamesTakenForTheCopyAreNotWrittenThroughNorRemoved) {
    TALLIMO_NEEDS_SYMLINKS();
    WriteBytes("mine.txt", "a file of the user's own");
    WriteBytes("TALLIMO/~instal1.exe", "another file of the user's own");
    // Following this link would overwrite mine.txt. The next one points to a file that does not
    // exist, so writing through it would create nowhere.txt.
    std::filesystem::create_symlink(HostPath("mine.txt"), HostPath("TALLIMO/~install.exe"));
    std::filesystem::create_symlink(HostPath("nowhere.txt"), HostPath("TALLIMO/~INSTAL2.EXE"));
    ASSERT_TRUE(CopyFileBytes("C:\\SRC\\TALLO.EXE", "C:\\TALLIMO\\TALLO.EXE"));
    EXPECT_EQ(ReadBytes("TALLIMO/TALLO.EXE"), PatternBytes(1024, 2));
    EXPECT_EQ(ReadBytes("mine.txt"), "a file of the user's own");
    EXPECT_EQ(ReadBytes("TALLIMO/~instal1.exe"), "another file of the user's own");
    EXPECT_EQ(std::filesystem::read_symlink(HostPath("TALLIMO/~install.exe")),
              HostPath("mine.txt"));
    EXPECT_FALSE(std::filesystem::exists(HostPath("nowhere.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(HostPath("TALLIMO/~INSTAL2.EXE")));
    // The three names taken beforehand and TALLO.EXE; the copy's own temporary file is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(HostPath("TALLIMO")),
                            std::filesystem::directory_iterator()),
              4);
}

// A program is copied as a program, under its own name.
TEST_F(InstallFileCopy, AProgramsCopyCanBeStarted) {
    ASSERT_TRUE(CopyFileBytes("C:\\SRC\\TALLO.EXE", "C:\\TALLO.EXE"));
    const auto perms = std::filesystem::status(HostPath("TALLO.EXE")).permissions();
    // The permissions are a bit mask, so the owner's execute bit is singled out before comparing.
    EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
}

TEST_F(InstallFileCopy, JoinsWithoutDoublingTheRootBackslash) {
    EXPECT_EQ(JoinDosPath("C:\\TALLIMO", "TALLO.EXE"), "C:\\TALLIMO\\TALLO.EXE");
    // The root already ends in a backslash, so none is added.
    EXPECT_EQ(JoinDosPath("C:\\", "TALLO.EXE"), "C:\\TALLO.EXE");
}

// The directory part keeps its closing backslash, so in every case the two parts put together give
// the name back. Without a backslash the directory is empty, and with one at the end the bare name
// is.
TEST_F(InstallFileCopy, SplitsANameIntoItsDirectoryAndBareName) {
    const struct {
        const char* name;
        const char* directory;
        const char* bare;
    } cases[] = {
        {"C:\\TALLIMO\\TALLO.EXE", "C:\\TALLIMO\\", "TALLO.EXE"},
        {"C:\\TALLO.EXE", "C:\\", "TALLO.EXE"},
        {"TALLO.EXE", "", "TALLO.EXE"},
        {"C:\\TALLIMO\\", "C:\\TALLIMO\\", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DosDirectoryPart(c.name), c.directory);
        EXPECT_EQ(DosBareName(c.name), c.bare);
    }
}

class InstallUpgradeMove : public InstallFixture {};

// Looking for an earlier version must not create the target directory as a side effect.
TEST_F(InstallUpgradeMove, NothingHappensWhenTheTargetDoesNotExist) {
    MoveOldProgramFiles();
    EXPECT_FALSE(Exists("TALLIMO"));
    EXPECT_FALSE(installer.upgradeFound);
}

// A data file alone is no earlier version: the flag stays false and no empty folder is left
// behind.
TEST_F(InstallUpgradeMove, ATargetWithoutOldFilesKeepsNoOldFolder) {
    WriteBytes("TALLIMO/s0019403.dat", "data");
    MoveOldProgramFiles();
    EXPECT_FALSE(Exists("TALLIMO/oldtallo"));
    EXPECT_TRUE(Exists("TALLIMO/s0019403.dat"));
    EXPECT_FALSE(installer.upgradeFound);
}

// Program files and libraries go into the old folder, while the series and data files stay where
// the new version will look for them.
TEST_F(InstallUpgradeMove, ProgramFilesMoveAndDataFilesStay) {
    WriteBytes("TALLIMO/TALLO.EXE", "old counting program");
    WriteBytes("TALLIMO/bwcc.dll", "bwcc");
    WriteBytes("TALLIMO/CTL3DV2.DLL", "old library");
    WriteBytes("TALLIMO/ser001.ini", "series");
    WriteBytes("TALLIMO/s0019403.dat", "data");
    MoveOldProgramFiles();
    EXPECT_TRUE(installer.upgradeFound);
    EXPECT_EQ(ReadBytes("TALLIMO/oldtallo/TALLO.EXE"), "old counting program");
    EXPECT_EQ(ReadBytes("TALLIMO/oldtallo/bwcc.dll"), "bwcc");
    EXPECT_EQ(ReadBytes("TALLIMO/oldtallo/CTL3DV2.DLL"), "old library");
    EXPECT_FALSE(Exists("TALLIMO/TALLO.EXE"));
    EXPECT_FALSE(Exists("TALLIMO/CTL3DV2.DLL"));
    EXPECT_EQ(ReadBytes("TALLIMO/ser001.ini"), "series");
    EXPECT_EQ(ReadBytes("TALLIMO/s0019403.dat"), "data");
}

// The folder alone sets the flag, even with no program file to move; compare the data-only target
// above, where it stays false.
TEST_F(InstallUpgradeMove, AnEmptyOldFolderCountsAsAnUpgradeAndStays) {
    std::filesystem::create_directories(HostPath("TALLIMO/OLDTALLO"));
    MoveOldProgramFiles();
    EXPECT_TRUE(installer.upgradeFound);
    EXPECT_TRUE(std::filesystem::is_directory(HostPath("TALLIMO/OLDTALLO")));
}

// Only one earlier generation is kept: the file in the old folder gives way to the one being
// moved.
TEST_F(InstallUpgradeMove, AnOlderCopyInTheOldFolderIsReplaced) {
    WriteBytes("TALLIMO/oldtallo/tallo.exe", "oldest");
    WriteBytes("TALLIMO/tallo.exe", "older");
    MoveOldProgramFiles();
    EXPECT_EQ(ReadBytes("TALLIMO/oldtallo/tallo.exe"), "older");
    EXPECT_FALSE(Exists("TALLIMO/tallo.exe"));
}

// A program file that cannot be moved would be replaced by the copy, and with it the only copy
// of the earlier version: the move says so and leaves the file where it is.
TEST_F(InstallUpgradeMove, AFileThatCannotBeMovedIsKeptAndStopsTheInstallation) {
    const struct {
        const char* what;
        const char* fault;
    } cases[] = {
        {"the rename is refused", "dos-rename"},
        {"the older copy cannot be deleted", "dos-delete"},
        {"the old folder cannot be made", "dos-mkdir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from an empty target, since the one before may have left an old folder
        // or an older copy.
        std::filesystem::remove_all(HostPath("TALLIMO"));
        // A delete only happens when a file of that name is already in the old folder, so this
        // case has to put one there for the fault to strike.
        if (std::string(c.fault) == "dos-delete") {
            WriteBytes("TALLIMO/oldtallo/tallo.exe", "oldest");
        }
        WriteBytes("TALLIMO/tallo.exe", "older");
        InjectFault(c.fault, 1);
        EXPECT_FALSE(MoveOldProgramFiles());
        ClearFaults();
        // In all three cases the file is still in its place with its content, not merely reported
        // as failed.
        EXPECT_EQ(ReadBytes("TALLIMO/tallo.exe"), "older");
    }
    // A file that is there but cannot be opened is moved all the same.
    std::filesystem::remove_all(HostPath("TALLIMO"));
    WriteBytes("TALLIMO/tallo.exe", "unreadable");
    InjectFault("dos-open", 1);
    EXPECT_TRUE(MoveOldProgramFiles());
    ClearFaults();
    EXPECT_EQ(ReadBytes("TALLIMO/oldtallo/tallo.exe"), "unreadable");

    // The old folder still holds the "unreadable" copy, so this move also has to replace a file
    // there.
    WriteBytes("TALLIMO/tallo.exe", "older");
    EXPECT_TRUE(MoveOldProgramFiles());  // nothing in the way any more
    EXPECT_EQ(ReadBytes("TALLIMO/oldtallo/tallo.exe"), "older");
}

// What is being installed already, left by an earlier OK whose copy failed, is no earlier
// version: it stays, and the earlier version's backup stays in OLDTALLO.
TEST_F(InstallUpgradeMove, AFileAlreadyHoldingTheNewBytesIsNotMoved) {
    WriteBytes("TALLIMO/oldtallo/TALLO.EXE", "the earlier version");
    WriteBytes("TALLIMO/oldtallo/~CTL3DV2.DLL", "the earlier library");
    WriteBytes("TALLIMO/TALLO.EXE", PatternBytes(1024, 2));     // as copied from SRC
    WriteBytes("TALLIMO/~CTL3DV2.DLL", PatternBytes(700, 1));   // SRC's ctl3dv2.dll
    // Only the length differs from the source file, so a comparison that stopped at the shorter
    // end would take it for the new version.
    WriteBytes("TALLIMO/TALLOREP.EXE", PatternBytes(1499, 3));  // one byte short: earlier
    // Leaving the matching files in place counts as success, so a repeated installation can go on.
    EXPECT_TRUE(MoveOldProgramFiles());
    EXPECT_EQ(ReadBytes("TALLIMO/oldtallo/TALLO.EXE"), "the earlier version");
    EXPECT_EQ(ReadBytes("TALLIMO/oldtallo/~CTL3DV2.DLL"), "the earlier library");
    EXPECT_EQ(ReadBytes("TALLIMO/TALLO.EXE"), PatternBytes(1024, 2));
    EXPECT_EQ(ReadBytes("TALLIMO/~CTL3DV2.DLL"), PatternBytes(700, 1));
    EXPECT_EQ(ReadBytes("TALLIMO/oldtallo/TALLOREP.EXE"), PatternBytes(1499, 3));
    EXPECT_FALSE(Exists("TALLIMO/TALLOREP.EXE"));
}

// An OLDTALLO that leads into the source directory: nothing of the source is deleted or
// replaced, and the move says it could not be made.
TEST_F(InstallUpgradeMove, NothingOfTheSourceIsMovedOrDeleted) {
    TALLIMO_NEEDS_SYMLINKS();
    WriteBytes("TALLIMO/tallo.exe", "older");
    std::filesystem::create_directory_symlink(HostPath("SRC"), HostPath("TALLIMO/oldtallo"));
    // Moving into the linked folder would replace the source's own tallo.exe, so the move has to
    // fail and leave both files alone.
    EXPECT_FALSE(MoveOldProgramFiles());
    EXPECT_EQ(ReadBytes("TALLIMO/tallo.exe"), "older");
    int seed = 1;
    for (const ProductFile& file : kProductFiles) {
        // The seed goes up by one per file, in step with the order of kProductFiles; the macro
        // evaluates its arguments once.
        EXPECT_EQ(ReadBytes(std::string("SRC/") + file.name), PatternBytes(file.size, seed++))
            << file.name;
    }
    // The target's program files are links into the source: they are the source's own files.
    std::filesystem::remove(HostPath("TALLIMO/oldtallo"));
    // Removes the target's own file, making room for a link of the same name.
    std::filesystem::remove(HostPath("TALLIMO/tallo.exe"));
    std::filesystem::create_symlink(HostPath("SRC/tallo.exe"), HostPath("TALLIMO/tallo.exe"));
    // Unlike the linked folder, this is no failure: the link stays and the source file is
    // untouched.
    EXPECT_TRUE(MoveOldProgramFiles());
    EXPECT_TRUE(std::filesystem::is_symlink(HostPath("TALLIMO/tallo.exe")));
    EXPECT_EQ(ReadBytes("SRC/tallo.exe"), PatternBytes(1024, 2));
}

class InstallCopyStep : public InstallFixture {};

// The statuses fix the order of the step: the library goes into the system directory first, then
// the target directories are made from the outer to the inner, then come the library's backup, the
// other files and the sample series. The directory names appear as in the tail, "apps" and
// "Tallimo", not as in the upper-case path.
TEST_F(InstallCopyStep, FreshTwoLevelTargetIsCreatedLevelByLevel) {
    Target("C:\\APPS\\TALLIMO", "apps\\Tallimo");
    ASSERT_TRUE(CopyProductFiles(HWND{}));
    EXPECT_TRUE(fakeUi.boxes.empty());
    EXPECT_EQ(fakeUi.statuses, (std::vector<std::string>{
                                   "Checking SYSTEM Directory ...",
                                   "    Copying CTL3DV2.DLL ...",
                                   "     Directory ...",
                                   "     Directory apps ...",
                                   "     Directory Tallimo ...",
                                   "    Backup CTL3DV2.DLL ...",
                                   "    Copying TALLO.EXE ...",
                                   "    Copying TALLOREP.EXE ...",
                                   "    Copying TALLO.HLP ...",
                                   "    Copying README.TXT ...",
                                   "  Creating sample statistics series ...",
                               }));
    EXPECT_TRUE(std::filesystem::is_directory(HostPath("apps/Tallimo")));
    // Set although the target got only a backup, because the library went into the system
    // directory.
    EXPECT_TRUE(installer.libraryPlaced);
}

TEST_F(InstallCopyStep, CopiesCarryTheSourceDatesAndTheLibraryIsOnlyABackup) {
    ASSERT_TRUE(CopyProductFiles(HWND{}));
    int seed = 1;
    for (const ProductFile& file : kProductFiles) {
        SCOPED_TRACE(file.name);
        // The library is the one file whose name changes on the way: in the target it carries a
        // leading tilde.
        const std::string name =
            std::string(file.name) == "ctl3dv2.dll" ? "~ctl3dv2.dll" : file.name;
        EXPECT_EQ(ReadBytes("TALLIMO/" + name), PatternBytes(file.size, seed));
        EXPECT_EQ(DosDateOf("C:\\TALLIMO\\" + name),
                  DosDateOf(std::string("C:\\SRC\\") + file.name));
        EXPECT_EQ(DosTimeOf("C:\\TALLIMO\\" + name),
                  DosTimeOf(std::string("C:\\SRC\\") + file.name));
        ++seed;
    }
    EXPECT_FALSE(Exists("TALLIMO/ctl3dv2.dll"));
    EXPECT_TRUE(Exists("TALLIMO/ser900.ini"));
    // The system directory got the library under its own name, with the source's date.
    EXPECT_EQ(ReadBytes("WINDOWS/SYSTEM/ctl3dv2.dll"), PatternBytes(700, 1));
    EXPECT_EQ(DosDateOf("C:\\WINDOWS\\SYSTEM\\CTL3DV2.DLL"), DosDateOf("C:\\SRC\\CTL3DV2.DLL"));
}

// The source holds the library only under its backup name, as in a directory that was installed
// into before. The system directory must still get it under its real name.
TEST_F(InstallCopyStep, TheBackupNameServesAsSource) {
    std::filesystem::rename(HostPath("SRC/ctl3dv2.dll"), HostPath("SRC/~ctl3dv2.dll"));
    installer.libraryFileName = "~ctl3dv2.dll";
    ASSERT_TRUE(CopyProductFiles(HWND{}));
    EXPECT_EQ(ReadBytes("TALLIMO/~ctl3dv2.dll"), PatternBytes(700, 1));
    EXPECT_EQ(ReadBytes("WINDOWS/SYSTEM/ctl3dv2.dll"), PatternBytes(700, 1));
}

TEST_F(InstallCopyStep, IntoTheSourceDirectoryOnlyTheLibraryIsRenamed) {
    Target("C:\\SRC", "SRC");
    // CheckTargetDrive and its callers do not run here, so the test sets the flag that goes with
    // the target.
    installer.sameDirectory = true;
    ASSERT_TRUE(CopyProductFiles(HWND{}));
    EXPECT_FALSE(Exists("SRC/ctl3dv2.dll"));
    EXPECT_EQ(ReadBytes("SRC/~ctl3dv2.dll"), PatternBytes(700, 1));
    EXPECT_TRUE(Exists("SRC/ser900.ini"));
    // No file is announced as copied besides the library, which goes to the system directory; the
    // others are already in place.
    EXPECT_EQ(fakeUi.statuses, (std::vector<std::string>{
                                   "Checking SYSTEM Directory ...",
                                   "    Copying CTL3DV2.DLL ...",
                                   "  Creating sample statistics series ...",
                               }));
}

// The existing backup wins: it is not overwritten, the library keeps its name, and the step still
// succeeds.
TEST_F(InstallCopyStep, IntoTheSourceDirectoryABackupAlreadyThereStopsTheRename) {
    Target("C:\\SRC", "SRC");
    installer.sameDirectory = true;
    WriteBytes("SRC/~ctl3dv2.dll", "older backup");
    ASSERT_TRUE(CopyProductFiles(HWND{}));
    EXPECT_TRUE(Exists("SRC/ctl3dv2.dll"));
    EXPECT_EQ(ReadBytes("SRC/~ctl3dv2.dll"), "older backup");
}

TEST_F(InstallCopyStep, AMissingProductFileHaltsWithItsName) {
    std::filesystem::remove(HostPath("SRC/tallo.hlp"));
    EXPECT_FALSE(CopyProductFiles(HWND{}));
    ASSERT_EQ(fakeUi.boxes.size(), 1u);
    EXPECT_EQ(fakeUi.boxes[0].text,
              "Error copying TALLO.HLP.\r\nInstallation halted.\r\n\nIf you are using disk "
              "compression software, the free space reading may overestimate the space available "
              "for executable files.  See README.TXT for information on manual installation.");
    EXPECT_EQ(fakeUi.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(fakeUi.boxes[0].caption, kWindowTitle);
    // Files are copied in a fixed order, so those before TALLO.HLP are there and stay, while
    // README.TXT and the sample series, which come after it, are missing.
    EXPECT_TRUE(Exists("TALLIMO/TALLOREP.EXE"));
    EXPECT_FALSE(Exists("TALLIMO/README.TXT"));
    EXPECT_FALSE(Exists("TALLIMO/ser900.ini"));
}

TEST_F(InstallCopyStep, AMissingLibraryBackupHaltsWithItsOwnText) {
    installer.libraryFileName = "~ctl3dv2.dll";  // found at start-up, gone since
    WriteBytes("WINDOWS/SYSTEM/ctl3dv2.dll", "current");
    // Dates the library in the system directory so that it counts as current. The step then needs
    // no copy there and gets as far as the backup, where the missing source shows; otherwise it
    // would halt earlier with the other text.
    SetDosTime("C:\\WINDOWS\\SYSTEM\\CTL3DV2.DLL", PackDosDate(1995, 1, 1), 0);
    EXPECT_FALSE(CopyProductFiles(HWND{}));
    ASSERT_EQ(fakeUi.boxes.size(), 2u);  // "seems to be current", then the copy error
    // Forty-two characters reach just past the line break, enough to tell this text from the plain
    // copy error. The two spaces before "backup" are part of it.
    EXPECT_EQ(fakeUi.boxes[1].text.substr(0, 42), "Error copying  backup of CTL3DV2.DLL.\r\nIns");
}

// The library's copy that cannot take its backup name is no backup: the step halts rather than
// end as if the backup were there, and the library is under neither name.
TEST_F(InstallCopyStep, ABackupThatCannotTakeItsNameHalts) {
    InjectFault("dos-replace", 2);  // the first puts the library into the system directory
    EXPECT_FALSE(CopyProductFiles(HWND{}));
    ClearFaults();
    ASSERT_FALSE(fakeUi.boxes.empty());
    // Looks at the last box, so other messages shown before the halt do not matter.
    EXPECT_EQ(fakeUi.boxes.back().text.substr(0, 42),
              "Error copying  backup of CTL3DV2.DLL.\r\nIns");
    EXPECT_FALSE(Exists("TALLIMO/~ctl3dv2.dll"));
    // A copy that was written but not renamed must not stay under the library's real name either.
    EXPECT_FALSE(Exists("TALLIMO/ctl3dv2.dll"));
    EXPECT_FALSE(Exists("TALLIMO/tallo.exe"));  // nothing copied after it
}

// Placing the library in the system directory is the first action of the step, so when it fails
// not even the target directory has been made.
TEST_F(InstallCopyStep, ALibraryThatCannotReachTheSystemDirectoryHalts) {
    std::filesystem::remove(HostPath("SRC/ctl3dv2.dll"));  // gone after start-up
    EXPECT_FALSE(CopyProductFiles(HWND{}));
    ASSERT_EQ(fakeUi.boxes.size(), 1u);
    EXPECT_EQ(fakeUi.boxes[0].text.substr(0, 28), "Error copying CTL3DV2.DLL.\r\n");
    EXPECT_FALSE(Exists("TALLIMO"));
}

}  // namespace
}  // namespace install::testing
