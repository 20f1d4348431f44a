// The dialog manager's keyboard: Tab and Shift+Tab through the tab stops, the arrow keys within
// a group of buttons, and mnemonics (Alt and a letter anywhere, the letter alone while a button
// has the focus).
#include <algorithm>
#include <cctype>

#include "controls.h"
#include "dialog.h"

namespace platform {
namespace core {
namespace {

bool IsEdit(const Window& window) {
    return window.className == kEditClass;
}

bool IsButtonOfType(const Window& window, bool (*isType)(DWORD)) {
    return window.className == kButtonClass && isType(ButtonType(window.style));
}

bool IsGroupBox(DWORD type) {
    return type == BS_GROUPBOX;
}

bool CanTakeFocus(const Window& window) {
    return (window.style & WS_VISIBLE) != 0 && (window.style & WS_DISABLED) == 0;
}

// The checked radio button of the group that `radio` belongs to, if it can take the focus:
// Tab lands there rather than on the group's first button.
HWND CheckedRadioOfGroup(HWND radio) {
    for (HWND member : GroupOf(radio)) {
        Window* window = FindWindowRecord(member);
        if (IsButtonOfType(*window, IsRadioType) && window->button.checked != 0 &&
            CanTakeFocus(*window)) {
            return member;
        }
    }
    return radio;
}

// The control a keyboard move lands on: the checked one of a radio group.
HWND Landing(HWND control) {
    Window* window = FindWindowRecord(control);
    if (window != nullptr && IsButtonOfType(*window, IsRadioType)) {
        return CheckedRadioOfGroup(control);
    }
    return control;
}

// The & letter of a control's text, lower case, or 0.
int MnemonicOf(const Window& window) {
    if (window.className == kStaticClass && (window.style & SS_NOPREFIX) != 0) {
        return 0;
    }
    if (window.className != kStaticClass && window.className != kButtonClass) {
        return 0;
    }
    MnemonicText shown = SplitMnemonic(window.text);
    if (shown.underline < 0) {
        return 0;
    }
    return std::tolower(static_cast<unsigned char>(shown.text[shown.underline]));
}

void Press(HWND control) {
    SendMessage(control, WM_LBUTTONDOWN, 0x0001, MAKELPARAM(1, 1));
    SendMessage(control, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
}

}  // namespace

void FocusFromKeyboard(HWND control) {
    SetFocus(control);
    Window* window = FindWindowRecord(control);
    if (window != nullptr && IsEdit(*window) && GetFocus() == control) {
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    }
}

void TabPressed(HWND dialog, bool backward) {
    HWND focus = GetFocus();
    HWND from = focus && focus != dialog && IsChildOf(focus, dialog) ? focus : HWND{};
    HWND next = GetNextDlgTabItem(dialog, from, backward ? TRUE : FALSE);
    if (next && from && next != from && Landing(next) == from) {
        // Back from a radio group's checked button to the group's own tab stop: past it.
        next = GetNextDlgTabItem(dialog, next, backward ? TRUE : FALSE);
    }
    if (next) {
        FocusFromKeyboard(Landing(next));
    }
}

bool ArrowPressed(HWND focus, bool backward) {
    Window* from = FindWindowRecord(focus);
    if (from == nullptr || from->className != kButtonClass) {
        return false;  // edits and lists use the arrows themselves
    }
    // Round the group from the focus, passing over what cannot take the focus and what is no
    // button (a label in the group).
    const std::vector<HWND> group = GroupOf(focus);
    const std::size_t count = group.size();
    const std::size_t at =
        static_cast<std::size_t>(std::find(group.begin(), group.end(), focus) - group.begin());
    for (std::size_t step = 1; step < count; ++step) {
        HWND next = group[backward ? (at + count - step) % count : (at + step) % count];
        Window* window = FindWindowRecord(next);
        if (!CanTakeFocus(*window) || window->className != kButtonClass ||
            IsButtonOfType(*window, IsGroupBox)) {
            continue;
        }
        SetFocus(next);
        if (IsButtonOfType(*window, IsRadioType)) {
            Press(next);  // the keyboard picks the radio button it reaches
        }
        break;
    }
    return true;
}

bool MnemonicPressed(HWND dialog, unsigned char ch) {
    Window* parent = FindWindowRecord(dialog);
    int wanted = std::tolower(ch);
    if (parent == nullptr || wanted == 0) {
        return false;
    }
    // The search starts after the focus and goes round, so a letter shared by two controls
    // reaches each in turn.
    std::vector<HWND> children = parent->children;
    std::size_t count = children.size();
    std::size_t start = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (children[i] == GetFocus()) {
            start = i;
        }
    }
    for (std::size_t step = 1; step <= count; ++step) {
        HWND candidate = children[(start + step) % count];
        Window* window = FindWindowRecord(candidate);
        if (window == nullptr || !CanTakeFocus(*window) || MnemonicOf(*window) != wanted) {
            continue;
        }
        if (window->className == kStaticClass || IsButtonOfType(*window, IsGroupBox)) {
            // A label or a group box names the control after it: the first tab stop there.
            if (HWND next = GetNextDlgTabItem(dialog, candidate, FALSE)) {
                FocusFromKeyboard(Landing(next));
            }
            return true;
        }
        Press(candidate);
        return true;
    }
    return false;
}

bool TakesCharactersAsMnemonics(HWND focus) {
    Window* window = FindWindowRecord(focus);
    return window != nullptr && window->className == kButtonClass;
}

}  // namespace core
}  // namespace platform
