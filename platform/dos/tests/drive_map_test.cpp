#include <fstream>

#include "dos_fixture.h"
#include "test_env.h"

namespace platform::testing {
namespace {

class DosDriveMap : public DosFixture {
  protected:
    // A second drive D: on a directory of its own.
    std::filesystem::path MapD(UINT type = DRIVE_FIXED) {
        // A sibling of root_ rather than a child, so no path lies under both roots.
        const std::filesystem::path d = root_.parent_path() / "d";
        std::filesystem::create_directories(d);
        DriveSetting drive;
        drive.letter = 'd';
        drive.type = type;
        drive.root = d.generic_string();
        ConfigureDrive(drive);
        return d;
    }
};

TEST_F(DosDriveMap, NamesResolveWithoutRegardToCase) {
    Write("TALLIMO/Data/S9009403.dat", "x");
    // Parts that are found take their spelling from the disk: DATA becomes Data.
    EXPECT_EQ(ToHostPath("C:\\tallimo\\DATA\\s9009403.DAT"),
              (root_ / "TALLIMO/Data/S9009403.dat").generic_string());
    // What does not exist keeps the case given, below what does.
    EXPECT_EQ(ToHostPath("c:\\TALLIMO\\New Dir\\New.TXT"),
              (root_ / "TALLIMO/New Dir/New.TXT").generic_string());
    EXPECT_EQ(ToDosPath((root_ / "TALLIMO/Data/S9009403.dat").generic_string()),
              "C:\\TALLIMO\\Data\\S9009403.dat");
}

TEST_F(DosDriveMap, RelativeNamesStartInTheCurrentDirectory) {
    MakeDirectory("A/B");
    ASSERT_EQ(DosChangeDirectory("a\\b"), DOS_OK);
    EXPECT_EQ(DosCurrentPath(), "C:\\A\\B");
    // DosChangeDirectory moves the process's own working directory too, so relative host names
    // follow it.
    EXPECT_EQ(std::filesystem::current_path(), root_ / "A/B");
    EXPECT_EQ(ToHostPath("x.txt"), (root_ / "A/B/x.txt").generic_string());
    EXPECT_EQ(ToHostPath("..\\y.txt"), (root_ / "A/y.txt").generic_string());
    // From A/B two steps up reach the root. A leading backslash starts there outright, while C:
    // without a backslash starts in C:'s current directory.
    EXPECT_EQ(ToHostPath(".\\..\\..\\z.txt"), (root_ / "z.txt").generic_string());
    EXPECT_EQ(ToHostPath("\\top.txt"), (root_ / "top.txt").generic_string());
    EXPECT_EQ(ToHostPath("C:w.txt"), (root_ / "A/B/w.txt").generic_string());
    std::string directory;
    // 0 asks for the current drive and 3 for C:. The answer has neither drive letter nor leading
    // backslash.
    EXPECT_EQ(DosGetCurrentDirectory(0, &directory), DOS_OK);
    EXPECT_EQ(directory, "A\\B");
    EXPECT_EQ(DosGetCurrentDirectory(3, &directory), DOS_OK);
    EXPECT_EQ(directory, "A\\B");
}

// A bare name in the current directory is looked up from the working directory alone; it must
// come out as the same name written in full from the drive's root does, whatever is on disk.
TEST_F(DosDriveMap, BareNamesResolveAsTheirFullNamesDo) {
    TALLIMO_NEEDS_SYMLINKS();
    MakeDirectory("Work/Sub");
    Write("Work/exact.dat", "x");
    Write("Work/MIXED.Dat", "x");
    Write("Work/twin.TXT", "x");
    Write("Work/TWIN.txt", "x");
    std::filesystem::create_symlink(root_ / "Work/gone.dat", root_ / "Work/dangling.dat");
    std::filesystem::create_symlink(root_ / "Work/exact.dat", root_ / "Work/link.dat");
    ASSERT_EQ(DosChangeDirectory("C:\\WORK"), DOS_OK);
    const char* const names[] = {"exact.dat", "EXACT.DAT",    "mixed.dat", "twin.txt",
                                 "Twin.Txt",  "dangling.dat", "link.dat",  "sub",
                                 "SUB",       "missing.dat"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string full = std::string("C:\\Work\\") + name;
        EXPECT_EQ(ToHostPath(name), ToHostPath(full.c_str()));
        // Equal starting values keep the comparison below meaningful when both calls fail, as for
        // missing.dat.
        BYTE bareAttributes = 0, fullAttributes = 0;
        EXPECT_EQ(DosGetAttributes(name, &bareAttributes),
                  DosGetAttributes(full.c_str(), &fullAttributes));
        EXPECT_EQ(bareAttributes, fullAttributes);
    }
    EXPECT_EQ(ToHostPath("mixed.dat"), (root_ / "Work/MIXED.Dat").generic_string());
    // Neither spelling on disk matches exactly, so byte order decides: T is 0x54 and t is 0x74,
    // which puts TWIN.txt before twin.TXT.
    EXPECT_EQ(ToHostPath("twin.txt"),
              (root_ / "Work/TWIN.txt").generic_string());  // first in byte order
    // The link is followed, so its missing target counts as a missing file. A null pointer asks
    // for the error code alone.
    EXPECT_EQ(DosGetAttributes("dangling.dat", nullptr), ERROR_FILE_NOT_FOUND);
    FindData bare, full;
    ASSERT_EQ(DosFindFirst("tw?n.*", 0, &bare), DOS_OK);
    ASSERT_EQ(DosFindFirst("C:\\Work\\tw?n.*", 0, &full), DOS_OK);
    // The pattern fits both twins, so the two searches must also agree on which comes first.
    EXPECT_EQ(bare.name, full.name);
    DosFindClose(&bare);
    DosFindClose(&full);
}

TEST_F(DosDriveMap, NoNameLeavesItsDrive) {
    MakeDirectory("A");
    ASSERT_EQ(DosChangeDirectory("C:\\A"), DOS_OK);
    const std::string escapes[] = {"..\\..\\..\\..\\etc\\passwd", "C:\\..\\..\\etc\\passwd",
                                   "\\..\\etc\\passwd", "C:..\\..\\..\\etc\\passwd"};
    for (const std::string& name : escapes) {
        SCOPED_TRACE(name);
        // A step up from the root stays at the root: from A the first .. reaches it and the other
        // three change nothing, which leaves etc/passwd below root_.
        EXPECT_EQ(ToHostPath(name.c_str()), (root_ / "etc/passwd").generic_string());
        int handle = -1;
        EXPECT_EQ(DosOpen(name.c_str(), OpenAccess::Read, OpenShare::Compatible, &handle),
                  ERROR_PATH_NOT_FOUND);
    }
}

TEST_F(DosDriveMap, SlashesAndNulBytesAreRefused) {
    Write("A/b.txt", "x");
    const std::string refused[] = {"A/b.txt", "C:\\A/../../../etc/passwd", "/etc/passwd",
                                   "..\\A:b"};
    // A forward slash is refused even where the name would fit a file on disk, as A/b.txt does. In
    // the last name it is the colon beyond the drive position that is refused.
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ToHostPath(name.c_str()));
        int handle = -1;
        EXPECT_EQ(DosOpen(name.c_str(), OpenAccess::Read, OpenShare::Compatible, &handle),
                  ERROR_INVALID_NAME);
        EXPECT_EQ(DosCreate(name.c_str(), &handle), ERROR_INVALID_NAME);
        EXPECT_EQ(DosDelete(name.c_str()), ERROR_INVALID_NAME);
        EXPECT_EQ(FileOpen(name.c_str(), "wb"), nullptr);
    }
    EXPECT_TRUE(Exists("A/b.txt"));
    // A name is a C string: what follows a NUL byte never reaches the file system.
    const char withNul[] = "A\\b.txt\0/../../x";
    EXPECT_EQ(ToHostPath(withNul), (root_ / "A/b.txt").generic_string());
    // The length is needed to carry the NUL into the string: four bytes of /tmp, the NUL and two
    // more make 7.
    EXPECT_FALSE(ToDosPath(std::string("/tmp\0/x", 7)));
}

TEST_F(DosDriveMap, LongNamesWithBlanks) {
    Write("My Reports/march report.txt", "march");
    DosFile* file = FileOpen("my reports\\MARCH REPORT.TXT", "rb");
    ASSERT_NE(file, nullptr);
    char line[16];
    EXPECT_NE(FileGets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "march");
    FileClose(file);
    ASSERT_EQ(DosChangeDirectory("C:\\My Reports"), DOS_OK);
    // The directory is My Reports on disk, but the current path is told in upper case.
    EXPECT_EQ(DosCurrentPath(), "C:\\MY REPORTS");
}

TEST_F(DosDriveMap, PathsAcrossDrives) {
    const std::filesystem::path d = MapD();
    std::filesystem::create_directories(d / "Work");
    Write("SRC/a.txt", "from c");

    ASSERT_EQ(DosChangeDirectory("C:\\SRC"), DOS_OK);
    EXPECT_EQ(DosGetCurrentDrive(), 2);
    EXPECT_EQ(ToHostPath("D:\\WORK\\b.txt"), (d / "Work/b.txt").generic_string());
    EXPECT_EQ(ToDosPath((d / "Work/b.txt").generic_string()), "D:\\Work\\b.txt");

    // 3 is D: here, counted from 0; in DosGetCurrentDirectory below, 3 is C:, counted from 1.
    ASSERT_EQ(DosSetCurrentDrive(3), DOS_OK);
    EXPECT_EQ(DosGetCurrentDrive(), 3);
    EXPECT_EQ(DosCurrentPath(), "D:\\");
    ASSERT_EQ(DosChangeDirectory("work"), DOS_OK);
    EXPECT_EQ(DosCurrentPath(), "D:\\WORK");
    // Each drive keeps its own directory: C: is still in SRC.
    std::string directory;
    EXPECT_EQ(DosGetCurrentDirectory(3, &directory), DOS_OK);
    EXPECT_EQ(directory, "SRC");
    // With no backslash after the colon, the name starts in C:'s remembered directory although D:
    // is current.
    EXPECT_EQ(ToHostPath("C:a.txt"), (root_ / "SRC/a.txt").generic_string());

    ASSERT_EQ(DosSetCurrentDrive(2), DOS_OK);
    EXPECT_EQ(DosCurrentPath(), "C:\\SRC");
    ASSERT_EQ(DosSetCurrentDrive(3), DOS_OK);
    EXPECT_EQ(DosCurrentPath(), "D:\\WORK");

    EXPECT_EQ(DosSetCurrentDrive(16), ERROR_INVALID_DRIVE);  // Q: is not mapped
    EXPECT_EQ(DosCurrentPath(), "D:\\WORK");
    EXPECT_FALSE(ToHostPath("Q:\\x.txt"));
    int handle = -1;
    // An unmapped letter is a missing path, not an invalid name as a forward slash is.
    EXPECT_EQ(DosOpen("Q:\\x.txt", OpenAccess::Read, OpenShare::Compatible, &handle),
              ERROR_PATH_NOT_FOUND);
}

TEST_F(DosDriveMap, ChangingToAMissingDirectoryFails) {
    Write("file.txt", "x");
    EXPECT_EQ(DosChangeDirectory("C:\\NOWHERE"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosChangeDirectory("file.txt"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosCurrentPath(), "C:\\");
}

TEST_F(DosDriveMap, TheSettingsFileAddsDrives) {
    const std::filesystem::path media = root_.parent_path() / "media usb";
    std::filesystem::create_directories(media);
    std::filesystem::create_directories(root_.parent_path() / "config/tallimo");
    // The media path holds a blank, so its root is quoted. The temporary stream closes at the end
    // of this statement, which puts the text in the file before ResetDriveMap reads it.
    std::ofstream(root_.parent_path() / "config/tallimo/drives")
        << "# test drives\n"
        << "E: type=removable root=\"" << media.generic_string() << "\" free=1000000\n"
        << "F: type=remote\n"
        << "G: root=~/games\n"
        << "system=" << (root_ / "WINDOWS/SYSTEM").generic_string() << "\n";
    ResetDriveMap();
    EXPECT_EQ(ToHostPath("E:\\x"), (media / "x").generic_string());
    EXPECT_EQ(GetDriveType(4), DRIVE_REMOVABLE);
    DiskFree free;
    ASSERT_EQ(DosGetDiskFree(5, &free), DOS_OK);
    EXPECT_EQ(DiskFreeBytes(free), 1'000'000u);
    EXPECT_EQ(GetDriveType(5), DRIVE_REMOTE);
    // F: has no root: it gets a private empty directory that can be entered.
    ASSERT_EQ(DosSetCurrentDrive(5), DOS_OK);
    EXPECT_EQ(DosCurrentPath(), "F:\\");
    // The ~ stands for HOME, and the name resolves although the directory is missing.
    EXPECT_EQ(ToHostPath("G:\\"),
              (std::filesystem::path(getenv("HOME")) / "games").generic_string());
    EXPECT_EQ(GetDriveType(6), DRIVE_NONE);  // ~/games does not exist
}

TEST_F(DosDriveMap, AScratchDriveIsRemovedAgainWhenEmpty) {
    DriveSetting drive;
    drive.letter = 'R';
    drive.type = DRIVE_REMOTE;
    drive.freeBytes = 26'624;
    ConfigureDrive(drive);
    // The host path is taken before the reset, since ResetDriveMap forgets R:.
    const auto root = ToHostPath("R:\\");
    ASSERT_TRUE(root);
    EXPECT_TRUE(std::filesystem::is_directory(*root));
    std::filesystem::current_path(root_);
    ResetDriveMap();
    EXPECT_FALSE(std::filesystem::exists(*root));
}

TEST_F(DosDriveMap, AConfiguredDriveKeepsItsRootWhenNoneIsGiven) {
    const std::filesystem::path d = MapD();
    DriveSetting again;
    again.letter = 'D';
    again.type = DRIVE_REMOTE;
    again.freeBytes = 5;
    // The type is replaced but the root is kept. A letter new to the map, like R: in the test
    // above, gets a scratch directory instead.
    ConfigureDrive(again);
    EXPECT_EQ(ToHostPath("D:\\"), d.generic_string());
    EXPECT_EQ(GetDriveType(3), DRIVE_REMOTE);
}

}  // namespace
}  // namespace platform::testing
