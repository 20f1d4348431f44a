// A person's input, as a backend or a scenario gives it: each call posts into the queue what
// the mouse or keyboard would, after checking that the target could take it.
#include "controls.h"
#include "core.h"
#include "list_items.h"

namespace platform {
namespace input {
namespace {

using core::FindWindowRecord;
using core::Window;

constexpr LPARAM kInsideControl = MAKELPARAM(1, 1);  // a point inside the control
constexpr WPARAM kLeftButtonDown = 0x0001;           // MK_LBUTTON

Window* Target(HWND hwnd, const char* className) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr || window->className != className || !core::TakesInput(hwnd)) {
        return nullptr;
    }
    return window;
}

void PostClick(HWND hwnd) {
    PostMessage(hwnd, WM_LBUTTONDOWN, kLeftButtonDown, kInsideControl);
    PostMessage(hwnd, WM_LBUTTONUP, 0, kInsideControl);
}

}  // namespace

bool Click(HWND control) {
    Window* window = Target(control, core::kButtonClass);
    if (window == nullptr || core::ButtonType(window->style) == BS_GROUPBOX) {
        return false;
    }
    PostClick(control);
    return true;
}

bool SetCheck(HWND control, bool on) {
    Window* window = Target(control, core::kButtonClass);
    if (window == nullptr) {
        return false;
    }
    DWORD type = core::ButtonType(window->style);
    if (!core::IsCheckType(type) && !core::IsRadioType(type)) {
        return false;
    }
    if ((window->button.checked != 0) == on) {
        return true;
    }
    // A click never clears a radio button: another one of its group has to be clicked.
    if (core::IsRadioType(type) && !on) {
        return false;
    }
    PostClick(control);
    return true;
}

bool SelectPrefix(HWND control, const std::string& prefix) {
    Window* window = FindWindowRecord(control);
    if (window == nullptr ||
        (window->className != core::kComboBoxClass && window->className != core::kListBoxClass) ||
        !core::TakesInput(control)) {
        return false;
    }
    int index = core::FindPrefix(window->list, -1, prefix);
    if (index < 0) {
        return false;
    }
    PostClick(control);
    PostMessage(control, core::kPickItemMessage, static_cast<WPARAM>(index), 0);
    return true;
}

bool Type(HWND edit, const std::string& text) {
    if (Target(edit, core::kEditClass) == nullptr) {
        return false;
    }
    // Click into the edit, select all of it, and type over it.
    PostClick(edit);
    PostMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    if (text.empty()) {
        PostMessage(edit, WM_CHAR, '\b', 1);  // typing nothing over it: delete the selection
    }
    for (char c : text) {
        PostMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    return true;
}

// To the focus window, or the active window when nothing has the focus. The focus window may
// be a hidden control (the focus stays where it was when a control is hidden); its top-level
// window must take input.
bool Key(WPARAM virtualKey, bool shift) {
    HWND target = GetFocus();
    if (!target) {
        target = GetActiveWindow();
    }
    if (!target || !IsWindowEnabled(target) || !core::TakesInput(core::TopLevelOf(target))) {
        return false;
    }
    constexpr LPARAM kKeyUp = static_cast<LPARAM>(0xC0000001u);
    if (shift) {
        PostMessage(target, WM_KEYDOWN, VK_SHIFT, 1);
    }
    PostMessage(target, WM_KEYDOWN, virtualKey, 1);
    PostMessage(target, WM_KEYUP, virtualKey, kKeyUp);
    if (shift) {
        PostMessage(target, WM_KEYUP, VK_SHIFT, kKeyUp);
    }
    return true;
}

bool Character(unsigned char ch, bool alt) {
    HWND target = GetFocus();
    if (!target) {
        target = GetActiveWindow();
    }
    if (!target || !IsWindowEnabled(target) || !core::TakesInput(core::TopLevelOf(target))) {
        return false;
    }
    constexpr LPARAM kAltContext = static_cast<LPARAM>(0x20000001u);
    PostMessage(target, alt ? WM_SYSCHAR : WM_CHAR, ch, alt ? kAltContext : 1);
    return true;
}

bool Close(HWND topLevel) {
    Window* window = FindWindowRecord(topLevel);
    if (window == nullptr || window->parent || !core::TakesInput(topLevel)) {
        return false;
    }
    PostMessage(topLevel, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

}  // namespace input
}  // namespace platform
