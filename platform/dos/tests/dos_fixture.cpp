/*
 * Gives each test a temporary directory whose "c" subdirectory becomes drive C:, and helpers that
 * work on the host files behind that drive. SetUp points HOME and the XDG variables into the same
 * directory before it resets and configures the drive map. TearDown restores the working
 * directory, clears faults and drives, and then deletes the tree.
 */
#include "dos_fixture.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/backend.h"
#include "test_env.h"

namespace platform::testing {

void DosFixture::SetUp() {
    savedWorkingDirectory_ = std::filesystem::current_path();
    const std::string pattern = tallimo::testing::MakeTemporaryDirectory("tallimo-dos");
    ASSERT_FALSE(pattern.empty());
    // Resolves symbolic links, so that root_ compares equal to other resolved paths.
    base_ = std::filesystem::canonical(pattern);
    root_ = base_ / "c";
    std::filesystem::create_directories(root_);
    // Only "home" is made; "config" and "data" are named below but do not exist when a test
    // begins.
    std::filesystem::create_directories(base_ / "home");
    tallimo::testing::SetEnvironment("HOME", (base_ / "home").generic_string());
    tallimo::testing::SetEnvironment("XDG_CONFIG_HOME", (base_ / "config").generic_string());
    tallimo::testing::SetEnvironment("XDG_DATA_HOME", (base_ / "data").generic_string());
    ClearFaults();
    ResetDriveMap();
    DriveSetting drive;
    drive.letter = 'C';
    drive.type = DRIVE_FIXED;
    drive.root = root_.generic_string();
    ConfigureDrive(drive);
    ASSERT_EQ(DosChangeDirectory("C:\\"), DOS_OK);
}

void DosFixture::TearDown() {
    // Leaves the scratch tree before it is deleted; Windows does not remove a directory that a
    // process stands in.
    std::filesystem::current_path(savedWorkingDirectory_);
    ClearFaults();
    ResetDriveMap();
    std::error_code ignored;
    // A test may have taken rights away from base_, and remove_all needs them to list and unlink
    // its entries.
    std::filesystem::permissions(base_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(base_, ignored);
}

void DosFixture::Write(const std::string& relative, const std::string& bytes) const {
    // Makes missing parents, so "SRC/a.txt" needs no MakeDirectory first.
    std::filesystem::create_directories(Linux(relative).parent_path());
    std::ofstream out(Linux(relative), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string DosFixture::Read(const std::string& relative) const {
    // A file that cannot be opened reads as empty text.
    std::ifstream in(Linux(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exactly this name, in this case, also where the file system ignores case (Windows).
bool DosFixture::Exists(const std::string& relative) const {
    std::filesystem::path at = root_;
    for (const std::filesystem::path& part : std::filesystem::path(relative)) {
        bool stored = false;
        std::error_code error;
        // On an error the iterator equals the end, so a missing directory counts as "not stored".
        for (const auto& entry : std::filesystem::directory_iterator(at, error)) {
            if (entry.path().filename() == part) {
                stored = true;
                break;
            }
        }
        if (!stored) {
            return false;
        }
        at /= part;
    }
    // Follows links, so a listed link with no target does not count as existing.
    return std::filesystem::exists(at);
}

void DosFixture::MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(Linux(relative));
}

}  // namespace platform::testing
