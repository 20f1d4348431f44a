// The windows' icons come from the program's resources (this test program carries the counting
// program's icon as "TALLO"), and from the registered image only where the resources have none.
// The icons made from registered images follow what is registered under a name: the counting
// program's Chart window registers its pictures again each time it opens. The help window
// shows the program's icon.
#include "native_icons.h"

#include <gtest/gtest.h>

#include "help_window.h"

// The layer's LoadIcon is meant, not the system's.
#undef LoadIcon

namespace platform::win32 {
namespace {

// Opaque RGBA pictures, as zlib packs them: 2x2 red and 3x1 blue.
const unsigned char kTwoByTwo[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
    0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0xca, 0x07, 0xf9, 0x1a, 0xb6,
    0xf1, 0xa9, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const unsigned char kThreeByOne[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1b,
    0xe0, 0x14, 0xb4, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60,
    0x60, 0xf8, 0xff, 0x1f, 0x86, 0x01, 0x20, 0xec, 0x05, 0xfb, 0x23, 0xf6, 0xfa, 0x5f, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

::SIZE SizeOf(::HICON icon) {
    ::ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info)) {
        return {0, 0};
    }
    ::BITMAP bitmap{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

const unsigned char kNoImage[] = {'n', 'o', ' ', 'P', 'N', 'G'};

TEST(Win32NativeIcons, TheProgramsIconIsTheFirstOfItsResourcesAtTheSystemsSizes) {
    for (int metric : {SM_CXICON, SM_CXSMICON}) {
        SCOPED_TRACE(metric);
        ::HICON icon = ProgramIcon(metric);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(SizeOf(icon).cx, ::GetSystemMetrics(metric));
        EXPECT_EQ(ProgramIcon(metric), icon);  // made once
    }
}

TEST(Win32NativeIcons, AnIconOfTheResourcesWinsOverTheRegisteredImage) {
    // Registered bytes that are no image: only the resource of that name can give an icon.
    RegisterIconResource("TALLO", kNoImage, sizeof kNoImage);
    ::HICON fromResources = IconOf(platform::LoadIcon(platform::HINSTANCE{}, "TALLO"));
    ASSERT_NE(fromResources, nullptr);
    EXPECT_EQ(SizeOf(fromResources).cx, ::GetSystemMetrics(SM_CXICON));
    // A name the resources do not hold has only its registered bytes.
    RegisterIconResource("ELSEWHERE", kNoImage, sizeof kNoImage);
    EXPECT_EQ(IconOf(platform::LoadIcon(platform::HINSTANCE{}, "ELSEWHERE")), nullptr);
}

TEST(Win32NativeIcons, APictureRegisteredAgainUnderItsNameIsTheOneShown) {
    RegisterIconResource("NATIVE_ICON_TEST", kTwoByTwo, sizeof kTwoByTwo);
    const ::SIZE first =
        SizeOf(IconOf(platform::LoadIcon(platform::HINSTANCE{}, "NATIVE_ICON_TEST")));
    EXPECT_EQ(first.cx, 2);
    EXPECT_EQ(first.cy, 2);
    RegisterIconResource("NATIVE_ICON_TEST", kThreeByOne, sizeof kThreeByOne);
    const ::SIZE second =
        SizeOf(IconOf(platform::LoadIcon(platform::HINSTANCE{}, "NATIVE_ICON_TEST")));
    EXPECT_EQ(second.cx, 3);
    EXPECT_EQ(second.cy, 1);
}

// The help window is one of the program's windows, and the help role's only one: the taskbar and
// its title show the program's icon.
TEST(Win32NativeIcons, TheHelpWindowShowsTheProgramsIcon) {
    HelpWindow help;
    ASSERT_TRUE(help.Show("C:\\TALLIMO\\TALLO.HLP", "<h1>Help</h1>", ""));
    ::HWND window = ::FindWindowW(L"TallimoHelp", L"TALLO.HLP - Help");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(reinterpret_cast<::HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0)),
              ProgramIcon(SM_CXICON));
    EXPECT_EQ(reinterpret_cast<::HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0)),
              ProgramIcon(SM_CXSMICON));
    EXPECT_NE(ProgramIcon(SM_CXSMICON), nullptr);
    help.Close();
    EXPECT_FALSE(help.IsOpen());
}

}  // namespace
}  // namespace platform::win32
