// Reaching a dialog's controls by id.
#include "controls.h"
#include "core.h"

namespace platform {
namespace {

core::Window* ButtonItem(HWND dialog, int id) {
    core::Window* item = core::FindWindowRecord(GetDlgItem(dialog, id));
    return item != nullptr && item->className == core::kButtonClass ? item : nullptr;
}

}  // namespace

HWND GetDlgItem(HWND dialog, int id) {
    core::Window* window = core::FindWindowRecord(dialog);
    if (window == nullptr) {
        return nullptr;
    }
    int wanted = static_cast<std::int16_t>(id);
    for (HWND child : window->children) {
        core::Window* control = core::FindWindowRecord(child);
        if (control != nullptr && control->id == wanted) {
            return child;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND control) {
    core::Window* window = core::FindWindowRecord(control);
    return window != nullptr && window->parent ? window->id : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text) : FALSE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
    }
    HWND item = GetDlgItem(dialog, id);
    return item ? GetWindowText(item, buffer, size) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

// Only buttons get the check messages: other controls read the same numbers as their own
// list and edit messages.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    core::Window* item = ButtonItem(dialog, id);
    if (item == nullptr) {
        return FALSE;
    }
    SendMessage(item->hwnd, BM_SETCHECK, static_cast<WPARAM>(check), 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    core::Window* item = ButtonItem(dialog, id);
    return item == nullptr ? 0 : static_cast<UINT>(SendMessage(item->hwnd, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    core::Window* window = core::FindWindowRecord(dialog);
    if (window == nullptr) {
        return FALSE;
    }
    std::vector<HWND> children = window->children;
    for (HWND child : children) {
        core::Window* control = core::FindWindowRecord(child);
        if (control == nullptr || control->className != core::kButtonClass ||
            control->id < firstId || control->id > lastId) {
            continue;
        }
        DWORD type = core::ButtonType(control->style);
        if (core::IsRadioType(type) || core::IsCheckType(type)) {
            SendMessage(child, BM_SETCHECK, control->id == checkId ? BST_CHECKED : BST_UNCHECKED,
                        0);
        }
    }
    return TRUE;
}

// The next (or previous) control with a tab stop that is visible and enabled, wrapping round;
// from the start (or the end) when `control` is none. The control itself when it is the only one.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    core::Window* window = core::FindWindowRecord(dialog);
    if (window == nullptr) {
        return nullptr;
    }
    const std::vector<HWND>& children = window->children;
    int count = static_cast<int>(children.size());
    if (count == 0) {
        return nullptr;
    }
    // Without a control, begin so that the first step lands on the first (or last) one.
    int start = previous ? 0 : count - 1;
    for (int i = 0; i < count; ++i) {
        if (children[i] == control) {
            start = i;
        }
    }
    for (int step = 1; step <= count; ++step) {
        int index = previous ? (start - step + count) % count : (start + step) % count;
        HWND candidate = children[index];
        core::Window* c = core::FindWindowRecord(candidate);
        if (c != nullptr && (c->style & WS_TABSTOP) != 0 && (c->style & WS_VISIBLE) != 0 &&
            (c->style & WS_DISABLED) == 0) {
            return candidate;
        }
    }
    return control && core::FindWindowRecord(control) ? control : HWND{};
}

}  // namespace platform
