/*
 * Exercises the DOS calls that work on names rather than on open handles: rename, delete, making
 * and removing directories, attributes and file identity. The tests set up files on the host side,
 * call a service with a DOS path that often differs in case from the stored name, then check the
 * error code and what the host directory holds. InjectFault arms one failure for the named
 * service, which the next such call uses up.
 */
#include <filesystem>

#include "dos_fixture.h"
#include "platform/backend.h"
#include "test_env.h"

namespace platform::testing {
namespace {

class DosNames : public DosFixture {};

TEST_F(DosNames, RenameIntoASubdirectory) {
    Write("TALLIMO/tallo.exe", "program");
    MakeDirectory("TALLIMO/OLDTALLO");
    // The directory is given as oldtallo but stored as OLDTALLO, so existing parts of the target
    // path are matched without regard to case; only the last part is a new name.
    ASSERT_EQ(DosRename("C:\\TALLIMO\\TALLO.EXE", "C:\\TALLIMO\\oldtallo\\TALLO.EXE"), DOS_OK);
    EXPECT_FALSE(Exists("TALLIMO/tallo.exe"));
    EXPECT_EQ(Read("TALLIMO/OLDTALLO/TALLO.EXE"), "program");
}

TEST_F(DosNames, RenameDoesNotReplace) {
    Write("ctl3dv2.dll", "new");
    Write("~CTL3DV2.DLL", "old");
    // The target is stored as ~CTL3DV2.DLL and still counts as taken: an exact match would miss it
    // on a case-sensitive host and leave two names that DOS cannot tell apart.
    EXPECT_EQ(DosRename("ctl3dv2.dll", "~ctl3dv2.dll"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Read("ctl3dv2.dll"), "new");
    EXPECT_EQ(Read("~CTL3DV2.DLL"), "old");
}

TEST_F(DosNames, RenameErrors) {
    Write("a.txt", "a");
    EXPECT_EQ(DosRename("missing.txt", "b.txt"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosRename("nodir\\a.txt", "b.txt"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosRename("a.txt", "nodir\\b.txt"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosRename("a.txt", "Z:\\b.txt"), ERROR_NOT_SAME_DEVICE);
    // A forward slash is no separator here, so this is one bad name and not a path into a missing
    // directory.
    EXPECT_EQ(DosRename("a.txt", "sub/b.txt"), ERROR_INVALID_NAME);
    InjectFault("dos-rename", 1);
    EXPECT_EQ(DosRename("a.txt", "b.txt"), ERROR_ACCESS_DENIED);
    // The fault was spent on the call before and left a.txt in place, so the same rename now
    // succeeds. FileRename reports 0 or -1 instead of a DOS error.
    EXPECT_EQ(FileRename("a.txt", "b.txt"), 0);
    EXPECT_EQ(Read("b.txt"), "a");
    EXPECT_EQ(FileRename("a.txt", "c.txt"), -1);
}

TEST_F(DosNames, RenameToTheSameNameInAnotherCase) {
    Write("readme.txt", "r");
    // Looked up without case, the new name finds the very file being renamed. That must not count
    // as an existing target, or a change of case alone would be refused.
    ASSERT_EQ(DosRename("README.TXT", "ReadMe.Txt"), DOS_OK);
    EXPECT_EQ(Read("ReadMe.Txt"), "r");
    EXPECT_FALSE(Exists("readme.txt"));
}

TEST_F(DosNames, Delete) {
    Write("REP007.TMP", "r");
    MakeDirectory("dir");
    EXPECT_EQ(DosDelete("rep007.tmp"), DOS_OK);
    EXPECT_FALSE(Exists("REP007.TMP"));
    EXPECT_EQ(DosDelete("rep007.tmp"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosDelete("nodir\\x"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosDelete("dir"), ERROR_ACCESS_DENIED);
    // A pattern is refused as a name; it is not expanded into the files it would match.
    EXPECT_EQ(DosDelete("rep*.tmp"), ERROR_INVALID_NAME);
    Write("x.tmp", "x");
    InjectFault("dos-delete", 1);
    EXPECT_EQ(FileRemove("X.TMP"), -1);
    EXPECT_EQ(FileRemove("X.TMP"), 0);
    EXPECT_FALSE(Exists("x.tmp"));
}

TEST_F(DosNames, MakeAndRemoveDirectories) {
    ASSERT_EQ(DosMakeDirectory("C:\\Tallimo"), DOS_OK);
    EXPECT_TRUE(std::filesystem::is_directory(HostPath("Tallimo")));
    EXPECT_EQ(DosMakeDirectory("C:\\TALLIMO"), ERROR_ACCESS_DENIED);  // there already
    ASSERT_EQ(DosMakeDirectory("C:\\TALLIMO\\Data"), DOS_OK);
    EXPECT_TRUE(std::filesystem::is_directory(HostPath("Tallimo/Data")));
    EXPECT_EQ(DosMakeDirectory("C:\\NO\\SUCH"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosRemoveDirectory("C:\\TALLIMO"), ERROR_ACCESS_DENIED);  // not empty
    EXPECT_EQ(DosRemoveDirectory("C:\\TALLIMO\\DATA"), DOS_OK);
    // A missing last part is a missing path when a directory is removed, while DosDelete calls it
    // a missing file.
    EXPECT_EQ(DosRemoveDirectory("C:\\TALLIMO\\DATA"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosRemoveDirectory("C:\\"), ERROR_ACCESS_DENIED);
    InjectFault("dos-mkdir", 1);
    EXPECT_EQ(DosMakeDirectory("C:\\X"), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(Exists("X"));
}

TEST_F(DosNames, Attributes) {
    Write("plain.txt", "p");
    Write(".hidden", "h");
    Write("locked.txt", "l");
    MakeDirectory("Dir");
    std::filesystem::permissions(HostPath("locked.txt"), std::filesystem::perms::owner_read);
    struct Case {
        const char* name;
        BYTE attributes;
    };
    const Case cases[] = {
        {"PLAIN.TXT", ATTR_ARCHIVE},
        {".HIDDEN", ATTR_ARCHIVE | ATTR_HIDDEN},
        {"locked.txt", ATTR_ARCHIVE | ATTR_READONLY},
        {"dir", ATTR_DIRECTORY},
        {"C:\\", ATTR_DIRECTORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 0xFF, so a call that returns DOS_OK without setting the attributes is
        // caught.
        BYTE attributes = 0xFF;
        ASSERT_EQ(DosGetAttributes(c.name, &attributes), DOS_OK);
        EXPECT_EQ(attributes, c.attributes);
    }
    BYTE attributes = 0;
    EXPECT_EQ(DosGetAttributes("missing", &attributes), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosGetAttributes("missing\\x", &attributes), ERROR_PATH_NOT_FOUND);
}

// The same directory reached by another drive letter, through a link and by a ".." spelling has
// one identity; a directory beside it and a copy of a file have their own.
TEST_F(DosNames, IdentityFollowsWhereANameLeads) {
    TALLIMO_NEEDS_SYMLINKS();
    MakeDirectory("DISK/SUB");
    MakeDirectory("OTHER");
    Write("DISK/tallo.exe", "program");
    Write("OTHER/tallo.exe", "program");
    std::filesystem::create_directory_symlink(HostPath("DISK"), HostPath("LINKED"));
    DriveSetting d;
    d.letter = 'D';
    d.root = HostPath("DISK").generic_string();
    ConfigureDrive(d);

    FileIdentity disk;
    ASSERT_EQ(DosGetFileIdentity("C:\\DISK", &disk), DOS_OK);
    const struct {
        const char* name;
        bool same;
    } cases[] = {
        {"C:\\disk", true},          {"D:\\", true},        {"C:\\LINKED", true},
        {"C:\\DISK\\SUB\\..", true}, {"D:\\SUB\\..", true}, {"C:\\OTHER", false},
        {"C:\\DISK\\SUB", false},    {"C:\\", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileIdentity other;
        ASSERT_EQ(DosGetFileIdentity(c.name, &other), DOS_OK);
        EXPECT_EQ(other == disk, c.same);
    }

    FileIdentity program;
    FileIdentity sameProgram;
    FileIdentity copy;
    ASSERT_EQ(DosGetFileIdentity("C:\\DISK\\TALLO.EXE", &program), DOS_OK);
    ASSERT_EQ(DosGetFileIdentity("C:\\LINKED\\tallo.exe", &sameProgram), DOS_OK);
    ASSERT_EQ(DosGetFileIdentity("C:\\OTHER\\TALLO.EXE", &copy), DOS_OK);
    EXPECT_EQ(program, sameProgram);
    // The copy has the same name and the same bytes, so an identity built from either of those
    // would wrongly match.
    EXPECT_NE(program, copy);

    FileIdentity none;
    EXPECT_EQ(DosGetFileIdentity("C:\\DISK\\MISSING.EXE", &none), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosGetFileIdentity("C:\\NODIR\\X", &none), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosGetFileIdentity("C:\\DISK\\*.EXE", &none), ERROR_INVALID_NAME);
}

}  // namespace
}  // namespace platform::testing
