// Setting lines that reach the DOS services: drives, the system directory, and the path a Save
// As answer gives the program.
#include <filesystem>

#include "platform/commdlg.h"
#include "platform/dos.h"
#include "session_fixture.h"
#include "temporary_folder.h"

namespace platform::scenario::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary folder of its own to serve as a drive's root. The drive map is reset
// afterwards, so a letter mapped by one test does not carry over to the next.
class HeadlessSettings : public ::testing::Test {
  protected:
    // With an empty root, paths such as root_ + "/win/system" would start at the file system's own
    // root; a fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(root_.empty()); }
    void TearDown() override { ResetDriveMap(); }

    // Must stay declared before root_: members are initialized in declaration order, and root_
    // reads this folder's path.
    const tallimo::testing::TemporaryFolder folder_{"headless-settings"};
    // '/' between names, as scenario lines write them
    const std::string root_ = folder_.path().generic_string();
};

TEST_F(HeadlessSettings, DriveLinesMapLettersWithTheirTypes) {
    UINT remote = 0, none = 0;
    std::optional<std::string> dos;
    HeadlessResult result = RunHeadlessProgram(
        "drive Q: type=remote free=1000000 root=\"" + root_ + "\"\ndrive R: type=none\n", [&] {
            // Drives are numbered from A as 0, so Q is 16 and R is 17.
            remote = GetDriveType('Q' - 'A');
            none = GetDriveType('R' - 'A');
            dos = ToDosPath(root_);
            return 0;
        });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_EQ(remote, DRIVE_REMOTE);
    EXPECT_EQ(none, DRIVE_NONE);
    ASSERT_TRUE(dos);
    EXPECT_EQ(dos->substr(0, 2), "Q:");
}

TEST_F(HeadlessSettings, ADriveRootMustBeADirectory) {
    // The program itself would return 0, so the error status has to come from the drive line.
    HeadlessResult result = RunHeadlessProgram(
        "drive Q: type=fixed root=\"" + root_ + "/missing\"\n", [] { return 0; });
    EXPECT_EQ(result.status, kScenarioErrorStatus);
    // make_preferred() turns '/' into '\' on Windows and changes nothing on POSIX, so the expected
    // message has the native separators although the setting was written with '/'.
    EXPECT_EQ(result.error, "line 1: the root of drive Q: is no directory: " +
                                fs::path(root_ + "/missing").make_preferred().string());
}

TEST_F(HeadlessSettings, SysdirSetsWhatGetSystemDirectoryReports) {
    fs::create_directories(root_ + "/win/system");
    char directory[144] = "";
    // Not 0, because an untouched buffer has length 0 too: the length check below would then pass
    // even if the call had never run.
    UINT length = 99;
    HeadlessResult result = RunHeadlessProgram(
        "drive Q: type=fixed root=\"" + root_ + "\"\nsysdir \"" + root_ + "/win/system\"\n", [&] {
            length = GetSystemDirectory(directory, sizeof directory);
            return 0;
        });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_EQ(length, std::string(directory).size());
    EXPECT_EQ(std::string(directory).substr(0, 3), "Q:\\") << directory;

    // `length` still holds the first run's result, so the 0 expected below has to come from this
    // run's call.
    HeadlessResult none = RunHeadlessProgram("sysdir none\n", [&] {
        length = GetSystemDirectory(directory, sizeof directory);
        return 0;
    });
    ASSERT_EQ(none.status, 0) << none.Transcript();
    EXPECT_EQ(length, 0u);
}

TEST_F(HeadlessSettings, ASavedPathReachesTheProgramInDosForm) {
    // Goes in as the pattern and comes back as the chosen path, in the same buffer.
    char file[128] = "*.txt";
    BOOL chosen = FALSE;
    HeadlessResult result = RunHeadlessProgram(
        "drive Q: type=fixed root=\"" + root_ + "\"\nsave \"" + root_ + "/report\"\n", [&] {
            OPENFILENAME request;
            request.lStructSize = 72;
            request.lpstrFile = file;
            request.nMaxFile = sizeof file;
            // The answer "report" has no extension, so this one is added, with the dot:
            // Q:\report.txt.
            request.lpstrDefExt = "txt";
            chosen = GetSaveFileName(&request);
            return 0;
        });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(std::string(file), "Q:\\report.txt");
}

}  // namespace
}  // namespace platform::scenario::testing
