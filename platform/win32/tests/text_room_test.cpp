// A static's text wraps at the static's width; the room it needs is measured the same way, so a
// long paragraph makes a message box taller, not wider than the screen.
#include "text_room.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog_font.h"

namespace platform::win32 {
namespace {

constexpr int kWidth = 300;  // pixels
constexpr int kHeight = 16;  // about one line

TEST(Win32TextRoom, TextWrapsAtTheStaticsWidth) {
    ::HFONT font = CreateDialogFont("MS Sans Serif", 8);
    ASSERT_NE(font, nullptr);
    const struct Case {
        const char* what;
        std::wstring text;
        bool wider;
        bool taller;
    } cases[] = {
        {"a short line", L"Installation completed", false, false},
        {"a paragraph of many lines' length",
         L"However, Installation can't confirm that the new Tallimo program items and group have "
         L"been created, because it has not received the expected response from Program "
         L"Manager.  Installation may be incompatable with some substitutes for Program Manager.",
         false, true},
        {"lines of their own", L"One\r\n\nTwo\r\nThree", false, true},
        {"a word longer than the width", std::wstring(200, L'W'), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::HWND text =
            ::CreateWindowExW(0, L"STATIC", c.text.c_str(), WS_POPUP | SS_LEFT, 0, 0, kWidth,
                              kHeight, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(text, nullptr) << ::GetLastError();
        ::SendMessageW(text, WM_SETFONT, reinterpret_cast<::WPARAM>(font), FALSE);
        const ::SIZE growth = TextGrowth(text);
        EXPECT_EQ(growth.cx > 0, c.wider) << growth.cx;
        EXPECT_EQ(growth.cy > 0, c.taller) << growth.cy;
        EXPECT_GE(growth.cx, 0);
        EXPECT_GE(growth.cy, 0);
        ::DestroyWindow(text);
    }
    ::DeleteObject(font);
}

}  // namespace
}  // namespace platform::win32
