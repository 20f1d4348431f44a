// Linux's own drive map: Z: is "/" and C: the home directory by default, and the working
// directory can be removed from under the program.
#include <unistd.h>

#include <filesystem>

#include "dos_fixture.h"

namespace platform::testing {
namespace {

class DosDriveMapPosix : public DosFixture {};

TEST_F(DosDriveMapPosix, DefaultsAreZRootAndCHome) {
    ResetDriveMap();  // forgets the fixture's C:
    const std::filesystem::path home = std::filesystem::canonical(getenv("HOME"));
    EXPECT_EQ(ToHostPath("Z:\\"), "/");
    EXPECT_EQ(ToHostPath("C:\\"), home.generic_string());
    EXPECT_NE(GetDriveType(25), DRIVE_NONE);
    EXPECT_EQ(GetDriveType(3), DRIVE_NONE);  // D: is not mapped
    // The working directory decides the current drive: the longest matching root.
    ASSERT_EQ(chdir(home.c_str()), 0);
    EXPECT_EQ(DosGetCurrentDrive(), 2);
    EXPECT_EQ(DosCurrentPath(), "C:\\");
    ASSERT_EQ(chdir(root_.c_str()), 0);
    EXPECT_EQ(DosGetCurrentDrive(), 25);
    EXPECT_EQ(
        ToDosPath(root_.generic_string()), "Z:" + [&] {
            std::string dos;
            for (char c : root_.generic_string()) {
                dos += c == '/' ? '\\' : c;
            }
            return dos;
        }());
}

class DosRemovedDirectory : public DosFixture {};

TEST_F(DosRemovedDirectory, RelativeNamesFailWhenTheWorkingDirectoryIsGone) {
    MakeDirectory("GONE");
    ASSERT_EQ(DosChangeDirectory("C:\\GONE"), DOS_OK);
    std::filesystem::remove(HostPath("GONE"));
    EXPECT_EQ(FileOpen("rep007.tmp", "wb"), nullptr);
    int handle = -1;
    EXPECT_EQ(DosCreate("rep007.tmp", &handle), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists("/rep007.tmp"));
    // Full names still work.
    ASSERT_EQ(DosCreate("C:\\rep007.tmp", &handle), DOS_OK);
    DosClose(handle);
    EXPECT_TRUE(Exists("rep007.tmp"));
}

}  // namespace
}  // namespace platform::testing
