// The windows' icons come from the program's resources (this test program carries the counting
// program's icon as "TALLO"), and from the registered image only where the resources have none.
#include "native_icons.h"

#include <gtest/gtest.h>

// The layer's LoadIcon is meant, not the system's.
#undef LoadIcon

namespace platform::win32 {
namespace {

int WidthOf(::HICON icon) {
    ::ICONINFO info{};
    if (!::GetIconInfo(icon, &info)) {
        return 0;
    }
    ::BITMAP bitmap{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

const unsigned char kNoImage[] = {'n', 'o', ' ', 'P', 'N', 'G'};

TEST(Win32NativeIcons, TheProgramsIconIsTheFirstOfItsResourcesAtTheSystemsSizes) {
    for (int metric : {SM_CXICON, SM_CXSMICON}) {
        SCOPED_TRACE(metric);
        ::HICON icon = ProgramIcon(metric);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(WidthOf(icon), ::GetSystemMetrics(metric));
        EXPECT_EQ(ProgramIcon(metric), icon);  // made once
    }
}

TEST(Win32NativeIcons, AnIconOfTheResourcesWinsOverTheRegisteredImage) {
    // Registered bytes that are no image: only the resource of that name can give an icon.
    RegisterIconResource("TALLO", kNoImage, sizeof kNoImage);
    ::HICON fromResources = IconOf(platform::LoadIcon(platform::HINSTANCE{}, "TALLO"));
    ASSERT_NE(fromResources, nullptr);
    EXPECT_EQ(WidthOf(fromResources), ::GetSystemMetrics(SM_CXICON));
    // A name the resources do not hold has only its registered bytes.
    RegisterIconResource("ELSEWHERE", kNoImage, sizeof kNoImage);
    EXPECT_EQ(IconOf(platform::LoadIcon(platform::HINSTANCE{}, "ELSEWHERE")), nullptr);
}

}  // namespace
}  // namespace platform::win32
