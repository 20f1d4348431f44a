// A program's dialog template in the system's in-memory form makes the dialog it describes.
#include <gtest/gtest.h>

#include "common_dialogs.h"

namespace platform::win32 {
namespace {

using K = ControlKind;

// Holds seven controls, enough to cover each kind the test tells apart. None of their styles names
// WS_VISIBLE, yet the test expects every control but 1056 to have it; 1056 is the one entry with a
// trailing true.
DialogTemplate SmallDialog() {
    DialogTemplate t;
    t.name = "PRINT";
    t.caption = "Tallimo  -  Print";
    t.fontName = "Helv";
    t.pointSize = 8;
    t.x = 10;
    t.y = 12;
    t.cx = 200;
    t.cy = 90;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.controls = {
        {1, K::DefPushButton, "OK", 20, 70, 50, 14, WS_TABSTOP | WS_GROUP},
        {2, K::PushButton, "Cancel", 80, 70, 50, 14, WS_TABSTOP},
        {1092, K::Static, "&Copies:", 10, 10, 30, 9, SS_LEFT},
        {1154, K::Edit, "", 45, 8, 25, 12, ES_RIGHT | WS_BORDER | WS_TABSTOP},
        {1040, K::CheckBox, "Print to &File", 10, 30, 70, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
        {1056, K::RadioButton, "All", 10, 45, 40, 10, BS_RADIOBUTTON, true},
        {1136, K::ComboBox, "", 90, 8, 80, 40, CBS_DROPDOWNLIST | WS_TABSTOP},
    };
    return t;
}

// FALSE leaves each message to the system's own dialog handling, so what the test reads back comes
// from the template alone.
INT_PTR CALLBACK NoProc(::HWND, ::UINT, ::WPARAM, ::LPARAM) {
    return FALSE;
}

std::wstring TextOf(::HWND window) {
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return text;
}

std::wstring ClassOf(::HWND window) {
    wchar_t name[32] = {};
    ::GetClassNameW(window, name, 32);
    return name;
}

TEST(Win32MemoryTemplate, MakesTheDialogItDescribes) {
    const DialogTemplate t = SmallDialog();
    // Kept in a named variable because the system reads the template through words.data() during
    // the creation call.
    std::vector<::WORD> words = MemoryTemplate(t);
    ::HWND dialog = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr),
                                                 reinterpret_cast<::LPCDLGTEMPLATEW>(words.data()),
                                                 nullptr, NoProc, 0);
    ASSERT_NE(dialog, nullptr) << ::GetLastError();
    EXPECT_EQ(TextOf(dialog), L"Tallimo  -  Print");
    ::RECT client{0, 0, t.cx, t.cy};
    ::MapDialogRect(dialog, &client);
    ::RECT shown{};
    ::GetClientRect(dialog, &shown);
    // A template's cx and cy measure the client area in dialog units, without caption and frame.
    // MapDialogRect turns them into pixels with the dialog's font: at base units of 6 by 13, 200 x
    // 90 becomes 200*6/4 = 300 by 90*13/8 = 146. A wrong font or point size can therefore show up
    // here too.
    EXPECT_EQ(shown.right, client.right);
    EXPECT_EQ(shown.bottom, client.bottom);

    struct Expected {
        int id;
        const wchar_t* className;
        const wchar_t* text;
        bool visible;
    } const expected[] = {
        {1, L"Button", L"OK", true},
        {2, L"Button", L"Cancel", true},
        {1092, L"Static", L"&Copies:", true},
        {1154, L"Edit", L"", true},
        {1040, L"Button", L"Print to &File", true},
        {1056, L"Button", L"All", false},
        {1136, L"ComboBox", L"", true},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        ::HWND control = ::GetDlgItem(dialog, e.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), e.className);
        EXPECT_EQ(TextOf(control), e.text);
        // Reads the control's own style bit, since IsWindowVisible would also depend on whether
        // the dialog itself is shown.
        EXPECT_EQ((::GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0, e.visible);
    }
    // The class name "Button" is shared by push buttons, check boxes and radio buttons. The low
    // four bits of the style hold the button's type, so the mask drops flags such as WS_TABSTOP
    // before comparing.
    EXPECT_EQ(::GetWindowLongPtrW(::GetDlgItem(dialog, 1), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    ::DestroyWindow(dialog);
}

}  // namespace
}  // namespace platform::win32
