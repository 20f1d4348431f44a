// List boxes and drop-down-list combo boxes. Both keep a ListState; they differ in their
// message numbers, in how a person's pick is told to the parent, and in that a combo box's
// window text is its selected item.
#include <cstring>

#include "controls.h"
#include "list_items.h"

namespace platform {
namespace core {
namespace {

// The message numbers of one kind of control, so that HandleListMessage can serve both kinds with
// the same code.
struct ListMessages {
    UINT add, insert, remove, reset, count, getSelection, setSelection, getText, getTextLength,
        selectString, findString;
    bool combo;
};

// The values are matched to the members by position, so their order must follow the declaration in
// ListMessages.
constexpr ListMessages kListBox{LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                LB_GETCOUNT,   LB_GETCURSEL,    LB_SETCURSEL,    LB_GETTEXT,
                                LB_GETTEXTLEN, LB_SELECTSTRING, LB_FINDSTRING,   false};
constexpr ListMessages kComboBox{CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                 CB_GETCOUNT,     CB_GETCURSEL,    CB_SETCURSEL,    CB_GETLBTEXT,
                                 CB_GETLBTEXTLEN, CB_SELECTSTRING, CB_FINDSTRING,   true};

bool Sorted(const Window& window, bool combo) {
    return (window.style & (combo ? CBS_SORT : LBS_SORT)) != 0;
}

// A combo box shows its selected item as its window text.
void SyncComboText(Window& window) {
    // The selection must be -1 or a valid index here, since it is used on the items without
    // another check.
    const ListState& list = window.list;
    window.text = list.selection >= 0 ? list.items[list.selection] : std::string();
}

// Called after the list has been updated: the combo text is derived from the new selection before
// the state change is announced. The parent is not told here; Picked does that.
void ListChanged(Window& window, bool combo) {
    if (combo) {
        SyncComboText(window);
    }
    NotifyStateChanged(window.hwnd);
}

// Handles the messages both kinds share; returns false for a message that is not one of them.
bool HandleListMessage(Window& window, const ListMessages& m, UINT message, WPARAM wParam,
                       LPARAM lParam, LRESULT* result) {
    ListState& list = window.list;
    auto text = [&]() -> const char* { return reinterpret_cast<const char*>(lParam); };
    // Worked out for every message, but only used by the branches whose wParam is an index. The
    // text is read only in branches that have first ruled out a null lParam.
    int index = IndexParam(wParam);
    if (message == m.add || message == m.insert) {
        if (lParam == 0) {
            *result = -1;
            return true;
        }
        *result = message == m.add ? AddItem(list, text(), Sorted(window, m.combo))
                                   : InsertItem(list, index, text());
        // A negative result means nothing was added, so no change is announced.
        if (*result >= 0) {
            ListChanged(window, m.combo);
        }
    } else if (message == m.remove) {
        *result = DeleteItem(list, index);
        if (*result >= 0) {
            ListChanged(window, m.combo);
        }
    } else if (message == m.reset) {
        // The selection has to be -1 before ListChanged runs, or a combo box would look up its
        // text in the emptied list.
        list.items.clear();
        ++list.revision;
        list.lastChange = {};
        list.selection = -1;
        ListChanged(window, m.combo);
        *result = 0;
    } else if (message == m.count) {
        *result = static_cast<LRESULT>(list.items.size());
    } else if (message == m.getSelection) {
        *result = list.selection;
    } else if (message == m.setSelection) {
        // No notification: only a person's pick is told to the parent.
        bool valid = index >= 0 && index < static_cast<int>(list.items.size());
        // The two kinds differ on a bad index. With three items and index 7, a list box keeps its
        // selection while a combo box clears it; both return -1. Index -1 clears the selection in
        // either kind and also returns -1.
        if (valid || index == -1 || m.combo) {
            list.selection = valid ? index : -1;
            ListChanged(window, m.combo);
        }
        *result = valid ? index : -1;
    } else if (message == m.getText) {
        // The caller's buffer must hold the item (the length message tells how much).
        if (lParam == 0 || index < 0 || index >= static_cast<int>(list.items.size())) {
            *result = -1;
        } else {
            const std::string& item = list.items[index];
            // The final zero is copied but not counted in the result: "abc" writes four bytes and
            // returns 3.
            std::memcpy(reinterpret_cast<char*>(lParam), item.c_str(), item.size() + 1);
            *result = static_cast<LRESULT>(item.size());
        }
    } else if (message == m.getTextLength) {
        bool valid = index >= 0 && index < static_cast<int>(list.items.size());
        *result = valid ? static_cast<LRESULT>(list.items[index].size()) : -1;
    } else if (message == m.selectString || message == m.findString) {
        // Both messages search the same way and return the index found, or -1. Only the select
        // form moves the selection, and a failed search leaves the old one in place.
        int found = lParam == 0 ? -1 : FindPrefix(list, index, text());
        if (found >= 0 && message == m.selectString) {
            list.selection = found;
            ListChanged(window, m.combo);
        }
        *result = found;
    } else {
        // The result is left untouched here; the window procedure goes on to its own messages.
        return false;
    }
    return true;
}

// A person picked an item: select it and tell the parent.
void Picked(Window& window, int index, bool combo) {
    // The pick arrives as a posted message, so the list may have shrunk or the control may have
    // been disabled since it was posted. Both are checked again on arrival.
    if (index < 0 || index >= static_cast<int>(window.list.items.size()) ||
        !TakesInput(window.hwnd)) {
        return;
    }
    window.list.selection = index;
    HWND hwnd = window.hwnd;
    // Selection and combo text are up to date before the parent is notified, so its handler can
    // read the new choice at once. Picking the item that is already selected notifies the parent
    // too.
    ListChanged(window, combo);
    if (combo) {
        // A combo box reports every accepted pick; a list box does so only when its style has
        // LBS_NOTIFY.
        NotifyParent(hwnd, CBN_SELCHANGE);
    } else if ((window.style & LBS_NOTIFY) != 0) {
        NotifyParent(hwnd, LBN_SELCHANGE);
    }
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return 0;
    }
    LRESULT result = 0;
    // The shared list messages are tried first; only what they do not cover reaches the switch.
    if (HandleListMessage(*window, kListBox, message, wParam, lParam, &result)) {
        return result;
    }
    switch (message) {
        // A click only takes the focus. Which item was picked comes separately, in
        // kPickItemMessage.
        case WM_LBUTTONDOWN:
            if (TakesInput(hwnd)) {
                SetFocus(hwnd);
            }
            return 0;
        case kPickItemMessage:
            Picked(*window, IndexParam(wParam), false);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return 0;
    }
    LRESULT result = 0;
    if (HandleListMessage(*window, kComboBox, message, wParam, lParam, &result)) {
        return result;
    }
    switch (message) {
        case WM_SETTEXT: {
            // A drop-down list only shows its items: the text selects the item that matches.
            std::string wanted = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            // The whole item has to match, not just a prefix, and the first match wins. The parent
            // is not notified. Without a match the selection and the text stay as they were and
            // CB_ERR is returned.
            for (std::size_t i = 0; i < window->list.items.size(); ++i) {
                if (CompareNoCase(window->list.items[i], wanted) == 0) {
                    window->list.selection = static_cast<int>(i);
                    ListChanged(*window, true);
                    return TRUE;
                }
            }
            return CB_ERR;
        }
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            // The text is derived from the selection again before DefWindowProc handles the
            // request, so the selected item decides the answer.
            SyncComboText(*window);
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_LBUTTONDOWN:
            if (TakesInput(hwnd)) {
                SetFocus(hwnd);
            }
            return 0;
        case kPickItemMessage:
            Picked(*window, IndexParam(wParam), true);
            return 0;
        // A combo box passes focus changes on to its parent under its own notification codes;
        // ListBoxProc leaves these messages to DefWindowProc.
        case WM_SETFOCUS:
            NotifyParent(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParent(hwnd, CBN_KILLFOCUS);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace core
}  // namespace platform
