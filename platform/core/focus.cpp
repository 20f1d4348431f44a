// The keyboard focus and the active top-level window.
#include "core.h"

namespace platform {
namespace core {

void ActivateWindow(HWND topLevel) {
    CoreState& state = State();
    Window* window = FindWindowRecord(topLevel);
    if (window == nullptr || window->destroying || (window->style & WS_DISABLED) != 0) {
        return;
    }
    HWND previous = state.active;
    // Set before SetFocus runs, so SetFocus finds this window already active and does not report
    // the activation again.
    state.active = topLevel;
    if (previous != topLevel) {
        NotifyStateChanged(topLevel);
    }
    if (IsChildOf(state.focus, topLevel)) {
        return;
    }
    HWND target = topLevel;
    // The remembered control may since have been destroyed, hidden or disabled; the focus then
    // goes to the top-level window itself.
    if (window->savedFocus && IsChildOf(window->savedFocus, topLevel) &&
        TakesInput(window->savedFocus)) {
        target = window->savedFocus;
    }
    SetFocus(target);
}

}  // namespace core

HWND SetFocus(HWND hwnd) {
    using namespace core;
    CoreState& state = State();
    HWND old = state.focus;
    if (hwnd && FindWindowRecord(hwnd) == nullptr) {
        return nullptr;
    }
    if (old == hwnd) {
        return old;
    }
    // The old window gets WM_KILLFOCUS while it is still recorded as the focus.
    if (old && FindWindowRecord(old) != nullptr) {
        CallProc(old, WM_KILLFOCUS, hwnd.value, 0);
    }
    // The WM_KILLFOCUS handler may have destroyed the new target, so it is looked up again. If it
    // is gone, the focus is not moved.
    if (hwnd && FindWindowRecord(hwnd) == nullptr) {
        return FindWindowRecord(old) ? old : HWND{};
    }
    state.focus = hwnd;
    if (hwnd) {
        HWND top = TopLevelOf(hwnd);
        if (Window* topWindow = FindWindowRecord(top)) {
            // Focus on the top-level window itself is not remembered, so the last focused child
            // can still be restored by ActivateWindow.
            if (hwnd != top) {
                topWindow->savedFocus = hwnd;
            }
            if (state.active != top) {
                state.active = top;
                NotifyStateChanged(top);
            }
        }
    }
    NotifyStateChanged(old);
    NotifyStateChanged(hwnd);
    // Sent last, so a handler that calls GetFocus or GetActiveWindow sees the new state.
    if (hwnd) {
        CallProc(hwnd, WM_SETFOCUS, old.value, 0);
    }
    return FindWindowRecord(old) ? old : HWND{};
}

HWND GetFocus() {
    core::CoreState& state = core::State();
    return core::FindWindowRecord(state.focus) ? state.focus : HWND{};
}

HWND GetActiveWindow() {
    core::CoreState& state = core::State();
    return core::FindWindowRecord(state.active) ? state.active : HWND{};
}

}  // namespace platform
