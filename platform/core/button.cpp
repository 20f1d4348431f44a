// Buttons: push buttons, check boxes, radio buttons and group boxes.
#include "controls.h"
#include "core.h"

namespace platform {
namespace core {
namespace {

// Reports a change only when the value really differs, so checking a button that is already
// checked causes no notification.
void SetChecked(Window& window, int checked) {
    if (window.button.checked != checked) {
        window.button.checked = checked;
        NotifyStateChanged(window.hwnd);
    }
}

// What a completed click does: an automatic box toggles, an automatic radio button checks
// itself and clears the others of its group; then the parent hears BN_CLICKED.
void Clicked(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return;
    }
    DWORD type = ButtonType(window->style);
    if (type == BS_AUTOCHECKBOX) {
        SetChecked(*window, window->button.checked ? 0 : 1);
    } else if (type == BS_AUTORADIOBUTTON) {
        // The group includes the clicked button itself, so one pass both checks it and clears the
        // rest.
        for (HWND member : GroupOf(hwnd)) {
            Window* other = FindWindowRecord(member);
            // A group may also hold labels, edit fields or push buttons, which must keep their
            // state.
            if (other && other->className == kButtonClass &&
                IsRadioType(ButtonType(other->style))) {
                SetChecked(*other, member == hwnd ? 1 : 0);
            }
        }
    }
    // Comes last so that a parent asking for the check state in its handler sees the new one. The
    // handler may also destroy the button, so the record is not used after this call.
    NotifyParent(hwnd, BN_CLICKED);
}

}  // namespace

std::vector<HWND> GroupOf(HWND control) {
    Window* window = FindWindowRecord(control);
    Window* parent = window ? FindWindowRecord(window->parent) : nullptr;
    if (parent == nullptr) {
        // A control without a parent record forms a group of its own.
        return {control};
    }
    const std::vector<HWND>& siblings = parent->children;
    int index = 0;
    while (index < static_cast<int>(siblings.size()) && siblings[index] != control) {
        ++index;
    }
    int first = index;
    // With siblings A, B, C, D, where A and D carry WS_GROUP, C has index 2: first walks back to 0
    // and last stops at 3, giving A, B and C.
    while (first > 0 && (FindWindowRecord(siblings[first])->style & WS_GROUP) == 0) {
        --first;
    }
    int last = index + 1;
    while (last < static_cast<int>(siblings.size()) &&
           (FindWindowRecord(siblings[last])->style & WS_GROUP) == 0) {
        ++last;
    }
    return std::vector<HWND>(siblings.begin() + first, siblings.begin() + last);
}

void NotifyParent(HWND control, WORD notification) {
    Window* window = FindWindowRecord(control);
    if (window == nullptr || !window->parent) {
        return;
    }
    // This is the 16-bit layout: wParam holds the id alone, and lParam holds the control in its
    // low word and the notification in its high word.
    SendMessage(window->parent, WM_COMMAND, static_cast<WPARAM>(window->id),
                MAKELPARAM(control.value, notification));
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return 0;
    }
    DWORD type = ButtonType(window->style);
    switch (message) {
        case WM_LBUTTONDOWN:
            if (type != BS_GROUPBOX && TakesInput(hwnd)) {
                window->button.pushed = true;
                SetFocus(hwnd);
            }
            return 0;
        case WM_LBUTTONUP:
            if (window->button.pushed) {
                // Cleared before the click is carried out, since the parent's handler may destroy
                // this window. A button disabled since the press loses the mark without a click.
                window->button.pushed = false;
                if (TakesInput(hwnd)) {
                    Clicked(hwnd);
                }
            }
            return 0;
        case WM_KEYUP:
            // The space bar clicks on release and does not depend on the pushed mark.
            if (wParam == VK_SPACE && type != BS_GROUPBOX && TakesInput(hwnd)) {
                Clicked(hwnd);
            }
            return 0;
        case BM_GETCHECK:
            return IsRadioType(type) || IsCheckType(type) ? window->button.checked : 0;
        case BM_SETCHECK:
            if (IsRadioType(type) || IsCheckType(type)) {
                // Any nonzero value is stored as 1. Unlike a click, this neither clears the rest
                // of the group nor tells the parent.
                SetChecked(*window, wParam != 0 ? 1 : 0);
            }
            return 0;
        case BM_SETSTYLE:
            // Replaces only the four type bits that ButtonType reads; flags such as WS_GROUP stay.
            window->style = (window->style & ~0x0FUL) | (wParam & 0x0F);
            NotifyStateChanged(hwnd);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace core
}  // namespace platform
