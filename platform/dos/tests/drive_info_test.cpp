/*
 * Checks free space, drive types and the system directory as the platform calls report them. The
 * fixture's C: stands on root_; tests add letters with ConfigureDrive, or write a drives file
 * beside root_ and then call ResetDriveMap, which has to come after the write for the new settings
 * to count. Drive numbers differ by call: DosGetDiskFree counts from 1 with 0 as the current
 * drive, GetDriveType counts from 0.
 */
#include <cstring>
#include <filesystem>
#include <fstream>

#include "dos_fixture.h"
#include "platform/win.h"

namespace platform::testing {
namespace {

class DosDriveInfo : public DosFixture {
  protected:
    void Drive(char letter, UINT type, std::optional<std::uint64_t> free) {
        DriveSetting drive;
        drive.letter = letter;
        drive.type = type;
        drive.root = root_.generic_string();
        drive.freeBytes = free;
        ConfigureDrive(drive);
    }
};

TEST_F(DosDriveInfo, FreeSpaceAtTheInstallersBoundaries) {
    // An odd count such as 252'927 is no multiple of a 512-byte sector, yet the product of the
    // geometry has to come back exact; 0 bytes is a valid answer, not an error.
    for (std::uint64_t bytes : {252'928u, 252'927u, 26'624u, 26'623u, 26'625u, 0u}) {
        SCOPED_TRACE(bytes);
        Drive('D', DRIVE_FIXED, bytes);
        DiskFree free;
        ASSERT_EQ(DosGetDiskFree(4, &free), DOS_OK);
        EXPECT_EQ(DiskFreeBytes(free), bytes);
        // Widening the first factor makes the whole product 64-bit, so it cannot wrap.
        EXPECT_EQ(static_cast<std::uint64_t>(free.availableClusters) * free.bytesPerSector *
                      free.sectorsPerCluster,
                  bytes);
    }
}

TEST_F(DosDriveInfo, FreeSpaceOfTheCurrentDriveFromTheFileSystem) {
    DiskFree free;
    ASSERT_EQ(DosGetDiskFree(0, &free), DOS_OK);
    const std::uint64_t bytes = std::filesystem::space(root_).available;
    const std::uint64_t reported = DiskFreeBytes(free);
    // Other processes write meanwhile: the counts agree to within a few megabytes, or both
    // are beyond what 32 bits hold.
    if (bytes >= 4'294'901'760ull) {
        // 65'535 times 65'536: a disk with more free space is reported as this much.
        EXPECT_EQ(reported, 4'294'901'760ull);
    } else {
        EXPECT_NEAR(static_cast<double>(reported), static_cast<double>(bytes), 8e6);
    }
    EXPECT_EQ(DosGetDiskFree(17, &free), ERROR_INVALID_DRIVE);  // Q:
}

TEST_F(DosDriveInfo, TypesFromTheSettings) {
    Drive('A', DRIVE_REMOVABLE, std::nullopt);
    Drive('N', DRIVE_REMOTE, std::nullopt);
    Drive('E', DRIVE_NONE, std::nullopt);
    EXPECT_EQ(GetDriveType(0), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(13), DRIVE_REMOTE);
    EXPECT_EQ(GetDriveType(4), DRIVE_NONE);
    // C: comes from the fixture. Drive numbers run from 0 to 25, so -1 and 26 give DRIVE_NONE.
    EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(1), DRIVE_NONE);  // B: is not mapped
    EXPECT_EQ(GetDriveType(-1), DRIVE_NONE);
    EXPECT_EQ(GetDriveType(26), DRIVE_NONE);
}

class DosSystemDirectory : public DosFixture {};

TEST_F(DosSystemDirectory, SetReportsTheDosPath) {
    MakeDirectory("WINDOWS/SYSTEM");
    SetSystemDirectory((root_ / "WINDOWS/SYSTEM").generic_string());
    char buffer[260];
    // The result is the length without the NUL. This path has 17 characters, so the 17-byte buffer
    // below is one byte short and 18 is asked for.
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
    // Never past the buffer: too small gives an empty text and the size needed.
    char small[17];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(GetSystemDirectory(small, sizeof small), 18u);
    EXPECT_EQ(small[0], '\0');
    EXPECT_EQ(small[1], 'x');
    EXPECT_EQ(GetSystemDirectory(nullptr, 0), 18u);
    SetSystemDirectory(std::nullopt);
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
}

TEST_F(DosSystemDirectory, TheDefaultIsMadeOnDemand) {
    const std::filesystem::path data = getenv("XDG_DATA_HOME");
    DriveSetting drive;
    drive.letter = 'D';
    drive.type = DRIVE_FIXED;
    drive.root = data.generic_string();
    ConfigureDrive(drive);
    char buffer[260];
    // The call itself creates the directory; D: covers data, so the result gets a D: name.
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17u);
    EXPECT_STREQ(buffer, "D:\\tallimo\\system");
    EXPECT_TRUE(std::filesystem::is_directory(data / "tallimo/system"));
}

TEST_F(DosSystemDirectory, FromTheSettingsFile) {
    std::filesystem::create_directories(root_.parent_path() / "config/tallimo");
    std::ofstream(root_.parent_path() / "config/tallimo/drives")
        << "C: root=" << root_.generic_string() << "\nsystem=" << (root_ / "Sys").generic_string()
        << "\n";
    ResetDriveMap();
    char buffer[260];
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 6u);
    EXPECT_STREQ(buffer, "C:\\Sys");
    // Opening the stream truncates the file, so the C: line goes too. With none there is no system
    // directory, told as length 0.
    std::ofstream(root_.parent_path() / "config/tallimo/drives") << "system=none\n";
    ResetDriveMap();
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 0u);
}

}  // namespace
}  // namespace platform::testing
