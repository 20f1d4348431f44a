/*
 * Feeds settings text to ParseDriveSettings and checks the drives, system directory and warnings
 * that come out. The home directory is passed in as an argument, so the expected paths do not
 * depend on who runs the tests. A line that cannot be used costs one warning and is dropped, while
 * the line after it still counts.
 */
#include <gtest/gtest.h>

#include "drive_settings.h"
#include "platform/dos.h"

namespace platform::dos {
namespace {

TEST(DosDriveSettings, ReadsDriveAndSystemLines) {
    const DriveSettings settings = ParseDriveSettings(
        "# drives\n"
        "\n"
        "D: type=removable root=/media/usb free=1000000\n"
        "n: type=remote root=\"/mnt/share/Tallimo \\\"Data\\\"\"\r\n"
        "C: root=~/dos\n"
        "system=~/.local/share/tallimo/system\n",
        "/home/me");
    EXPECT_TRUE(settings.warnings.empty());
    ASSERT_EQ(settings.drives.size(), 3u);
    // Drives stand in the order of their lines, not of their letters: D, n and C give 3, 13 and 2.
    EXPECT_EQ(settings.drives[0].drive, 3);
    EXPECT_EQ(settings.drives[0].type, DRIVE_REMOVABLE);
    EXPECT_EQ(settings.drives[0].root, "/media/usb");
    EXPECT_EQ(settings.drives[0].freeBytes, 1'000'000u);
    EXPECT_EQ(settings.drives[1].drive, 13);
    EXPECT_EQ(settings.drives[1].type, DRIVE_REMOTE);
    // Inside quotes a backslash before a quote gives the quote itself, and the carriage return at
    // the line's end is no part of the value.
    EXPECT_EQ(settings.drives[1].root, "/mnt/share/Tallimo \"Data\"");
    EXPECT_EQ(settings.drives[2].drive, 2);
    EXPECT_FALSE(settings.drives[2].type);  // the mount table decides
    EXPECT_EQ(settings.drives[2].root, "/home/me/dos");
    EXPECT_TRUE(settings.systemGiven);
    EXPECT_EQ(settings.systemDirectory, "/home/me/.local/share/tallimo/system");
}

TEST(DosDriveSettings, SystemNone) {
    const DriveSettings settings = ParseDriveSettings("system=none\n", "/home/me");
    // The word none counts as an answer: systemGiven is set while the directory stays empty.
    EXPECT_TRUE(settings.systemGiven);
    EXPECT_FALSE(settings.systemDirectory);
}

TEST(DosDriveSettings, BadLinesAreSkippedWithAWarning) {
    const char* bad[] = {
        "D: type=floppy",      "D: root=relative/path",
        "D: free=12kb",        "D: colour=blue",
        "DD: type=fixed",      "D type=fixed",
        "D: root=\"/unclosed", "Z: root=/srv",
        "system=a b",          "D: root",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        const DriveSettings settings =
            ParseDriveSettings(std::string(line) + "\nE: type=fixed\n", "/home/me");
        ASSERT_EQ(settings.warnings.size(), 1u);
        // Searching backwards from position 0 can match at the start alone, so this tests the
        // prefix.
        EXPECT_EQ(settings.warnings[0].rfind("line 1: ", 0), 0u) << settings.warnings[0];
        ASSERT_EQ(settings.drives.size(), 1u);  // the good line still counts
        EXPECT_EQ(settings.drives[0].drive, 4);
    }
}

}  // namespace
}  // namespace platform::dos
