// The drives file on Windows: roots are Windows paths ("C:/..." or "C:\..."); Linux's "/..." is
// no absolute path here.
#include <gtest/gtest.h>

#include "drive_settings.h"
#include "platform/dos.h"

namespace platform::dos {
namespace {

// Accepted roots come back as written, with slashes and letter case unchanged; a leading ~ gives
// way to the home directory passed in.
TEST(DosDriveSettingsWin32, RootsAreWindowsPaths) {
    struct Case {
        const char* line;
        const char* root;  // nullptr: refused with a warning
    };
    // C:relative has a drive letter but depends on that drive's current directory, so it is
    // refused like the other relative path. A backslash before a letter is kept, even inside
    // quotes.
    const Case cases[] = {
        {"D: root=C:/Tallimo/data", "C:/Tallimo/data"},
        {"D: root=C:\\TALLIMO\\DATA", "C:\\TALLIMO\\DATA"},
        {"D: root=\"C:\\Program Files\\Tallimo\"", "C:\\Program Files\\Tallimo"},
        {"D: root=e:/share", "e:/share"},
        {"D: root=~/dos", "C:/Users/me/dos"},
        {"D: root=/srv/dos", nullptr},
        {"D: root=C:relative", nullptr},
        {"D: root=relative\\dir", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DriveSettings settings =
            ParseDriveSettings(std::string(c.line) + "\n", "C:/Users/me");
        if (c.root == nullptr) {
            EXPECT_EQ(settings.warnings.size(), 1u);
            EXPECT_TRUE(settings.drives.empty());
            continue;
        }
        // The message is evaluated when the check fails, and then the list has a first entry to
        // show.
        EXPECT_TRUE(settings.warnings.empty()) << settings.warnings[0];
        ASSERT_EQ(settings.drives.size(), 1u);
        EXPECT_EQ(settings.drives[0].root, c.root);
    }
}

TEST(DosDriveSettingsWin32, TheSystemDirectoryIsAWindowsPathToo) {
    const DriveSettings given = ParseDriveSettings("system=C:/Windows/System\n", "C:/Users/me");
    EXPECT_TRUE(given.warnings.empty());
    // The value is dereferenced next, so an empty optional has to end the test here.
    ASSERT_TRUE(given.systemDirectory);
    EXPECT_EQ(*given.systemDirectory, "C:/Windows/System");
    EXPECT_EQ(ParseDriveSettings("system=/usr/lib\n", "C:/Users/me").warnings.size(), 1u);
}

}  // namespace
}  // namespace platform::dos
