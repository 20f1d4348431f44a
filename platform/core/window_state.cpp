// A window's visible state: shown or hidden, enabled, position, text.
#include <algorithm>
#include <cstring>

#include "core.h"

namespace platform {
namespace core {

// The record is looked up again here so callers can notify after running a window procedure, which
// may have destroyed the window.
void NotifyStateChanged(HWND hwnd) {
    if (FindWindowRecord(hwnd) != nullptr) {
        TheBackend().StateChanged(hwnd);
    }
}

// Stores the text directly and sends no WM_SETTEXT, so the window procedure has no say, unlike in
// SetWindowText.
void SetTextInternal(Window& window, const std::string& text) {
    window.text = text;
    TheBackend().TextChanged(window.hwnd);
}

int CopyToBuffer(const std::string& text, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // One place is kept for the terminator: "hello" into a buffer of 4 stores "hel" and returns 3,
    // the count without the terminator.
    int count = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

}  // namespace core

// The result is the visibility before the call, not success, so a missing window and a hidden one
// both give FALSE.
BOOL ShowWindow(HWND hwnd, int showCommand) {
    using namespace core;
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    bool wasVisible = (window->style & WS_VISIBLE) != 0;
    bool show = showCommand != SW_HIDE;
    bool iconic = showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE;
    // Children are not activated, nor is a window shown with SW_MINIMIZE; SW_SHOWMINIMIZED makes
    // it iconic but still activates it.
    bool activate = show && showCommand != SW_MINIMIZE && !window->parent;

    if (show != wasVisible) {
        // Sent before the style bit changes, so a handler that reads the style still sees the old
        // state.
        CallProc(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The handler may have destroyed the window, which would leave the earlier pointer
        // dangling, so the record is fetched again.
        window = FindWindowRecord(hwnd);
        if (window == nullptr) {
            return wasVisible ? TRUE : FALSE;
        }
        if (show) {
            window->style |= WS_VISIBLE;
        } else {
            window->style &= ~WS_VISIBLE;
        }
        TheBackend().VisibilityChanged(hwnd);
    }
    // Hiding leaves the iconic flag as it was. Showing with a command that does not minimize
    // clears it, which restores an iconic window.
    if (show && !window->parent && window->iconic != iconic) {
        window->iconic = iconic;
        NotifyStateChanged(hwnd);
    }
    CoreState& state = State();
    // Hiding the active window hands activation to the next candidate; when there is none, no
    // window stays active.
    if (!show && state.active == hwnd) {
        state.active = nullptr;
        if (HWND next = NextActiveWindow(hwnd, window->owner)) {
            ActivateWindow(next);
        }
    } else if (activate && (window->style & WS_DISABLED) == 0) {
        ActivateWindow(hwnd);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    using namespace core;
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    // A window counts as visible only if its whole parent chain is: a child with WS_VISIBLE under
    // a hidden parent gives FALSE. The walk ends at the first parent without a record.
    for (; window != nullptr; window = FindWindowRecord(window->parent)) {
        if ((window->style & WS_VISIBLE) == 0) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    using namespace core;
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    bool wasDisabled = (window->style & WS_DISABLED) != 0;
    // !enable is the wanted disabled state. Disabling a window that is already disabled compares
    // true with true and returns TRUE at once, without WM_ENABLE or a notice to the backend.
    if (wasDisabled == !enable) {
        return wasDisabled ? TRUE : FALSE;
    }
    CoreState& state = State();
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        window->style |= WS_DISABLED;
        // A disabled window keeps no focus, as on the original platform.
        if (IsChildOf(state.focus, hwnd)) {
            SetFocus(nullptr);
        }
    }
    // Sent after the style change, so a handler calling IsWindowEnabled gets the new state. The
    // handler may destroy the window, so the record pointer is not used from here on.
    CallProc(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    NotifyStateChanged(hwnd);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    core::Window* window = core::FindWindowRecord(hwnd);
    return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    core::Window* window = core::FindWindowRecord(hwnd);
    return window != nullptr && window->iconic ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    using namespace core;
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    // Position and size become edges: x 10, y 20, width 100, height 50 are stored as {10, 20, 110,
    // 70}. For a child they are relative to the parent's client area, as GetWindowRect shows.
    window->rect = RECT{x, y, x + width, y + height};
    // Taken before the messages go out, because a WM_MOVE handler may destroy the window or move
    // it again.
    RECT client = ClientRectOf(*window);
    // Each coordinate is cut to 16 bits, so x = -5 travels as 0xFFFB and a handler must read it
    // back as a signed short.
    CallProc(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    CallProc(hwnd, WM_SIZE, 0,
             MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    NotifyStateChanged(hwnd);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    using namespace core;
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    RECT result = window->rect;
    // Only a child needs shifting: with left at 10 and the parent's client origin at 100 on
    // screen, the result is 110. A window without a parent record is already in screen
    // coordinates.
    if (Window* parent = FindWindowRecord(window->parent)) {
        POINT origin = ClientOriginOnScreen(*parent);
        result.left += origin.x;
        result.right += origin.x;
        result.top += origin.y;
        result.bottom += origin.y;
    }
    *rect = result;
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    core::Window* window = core::FindWindowRecord(hwnd);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = core::ClientRectOf(*window);
    return TRUE;
}

// Nothing is painted by core; the backend is told so it can redraw what it shows.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    if (!hwnd) {
        return TRUE;
    }
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    core::NotifyStateChanged(hwnd);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW);
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, void*, UINT flags) {
    if (!InvalidateRect(hwnd, rect, FALSE)) {
        return FALSE;
    }
    // A null window passes InvalidateRect with TRUE, so it has to be kept from PaintNow here.
    if (hwnd && (flags & RDW_UPDATENOW) != 0) {
        core::TheBackend().PaintNow(hwnd);
    }
    return TRUE;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    static const char empty[] = "";
    // Controls that refuse a text answer with a negative error value.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : empty)) > 0
               ? TRUE
               : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // Terminated first, so the caller can read the buffer even if the window is gone or its
    // procedure writes nothing.
    buffer[0] = '\0';
    if (!IsWindow(hwnd)) {
        return 0;
    }
    // The size is held to 16 bits: 100000 is passed on as 65535.
    WPARAM capped = static_cast<WPARAM>(std::min(size, 0xFFFF));
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, capped, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return 0;
    }
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

}  // namespace platform
