// Single-line edit controls: text, selection, the length limit and typed characters.
#include <algorithm>

#include "controls.h"
#include "core.h"

namespace platform {
namespace core {
namespace {

constexpr std::size_t kLargestLimit = 0xFFFF;

// Callers finish updating text and selection before this call, so whoever is told of the change
// finds the new state.
void Changed(Window& window) {
    HWND hwnd = window.hwnd;
    TheBackend().TextChanged(hwnd);
    NotifyParent(hwnd, EN_CHANGE);
}

// A typed character replaces the selection, unless the text would grow past the limit.
void Typed(Window& window, unsigned char ch) {
    EditState& edit = window.edit;
    std::string& text = window.text;
    // Both offsets are clamped to the text and then put in order, which keeps the erase and
    // replace below in range.
    std::size_t start = std::min(edit.selectionStart, text.size());
    std::size_t end = std::min(edit.selectionEnd, text.size());
    if (start > end) {
        std::swap(start, end);
    }
    // Backspace deletes the selection, or the character before the caret when nothing is selected.
    // In "abc" with the caret at 2 it leaves "ac" and the caret at 1; at 0 it changes nothing and
    // sends no notification.
    if (ch == '\b') {
        if (start == end) {
            if (start == 0) {
                return;
            }
            --start;
        }
        text.erase(start, end - start);
        edit.selectionStart = edit.selectionEnd = start;
        Changed(window);
        return;
    }
    if (ch < 0x20) {
        return;
    }
    // The selected characters leave as the new one arrives. With a limit of 5 and five characters,
    // typing over two gives 5 - 2 + 1 = 4 and fits; with no selection it gives 6 and beeps.
    if (text.size() - (end - start) + 1 > edit.limit) {
        MessageBeep(0);
        return;
    }
    text.replace(start, end - start, 1, static_cast<char>(ch));
    edit.selectionStart = edit.selectionEnd = start + 1;
    Changed(window);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return 0;
    }
    EditState& edit = window->edit;
    switch (message) {
        case WM_SETTEXT:
            // Text set by the program is not held to the limit.
            window->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            edit.selectionStart = edit.selectionEnd = 0;
            Changed(*window);
            return TRUE;
        case WM_CHAR:
            if (TakesInput(hwnd)) {
                Typed(*window, static_cast<unsigned char>(wParam & 0xFF));
            }
            return 0;
        case WM_LBUTTONDOWN:
            if (TakesInput(hwnd)) {
                // The click position is not used: the caret goes to the end of the text.
                edit.selectionStart = edit.selectionEnd = window->text.size();
                SetFocus(hwnd);
            }
            return 0;
        case EM_LIMITTEXT:
            // Zero asks for the largest limit. Text that is already longer is not cut; the limit
            // only holds back typing.
            edit.limit = wParam == 0 ? kLargestLimit : wParam;
            NotifyStateChanged(hwnd);
            return 0;
        case EM_SETSEL: {
            std::size_t size = window->text.size();
            // The low word is the start and the high word the end, each clamped to the text, so 0
            // and 0xFFFF select all: "hello" gives 0 to 5.
            std::size_t start = std::min<std::size_t>(LOWORD(lParam), size);
            std::size_t end = std::min<std::size_t>(HIWORD(lParam), size);
            edit.selectionStart = std::min(start, end);
            edit.selectionEnd = std::max(start, end);
            NotifyStateChanged(hwnd);
            return TRUE;
        }
        case EM_GETSEL:
            // Start in the low word, end in the high word: a selection from 2 to 5 returns
            // 0x00050002.
            return MAKELONG(static_cast<WORD>(edit.selectionStart),
                            static_cast<WORD>(edit.selectionEnd));
        case WM_SETFOCUS:
            NotifyParent(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParent(hwnd, EN_KILLFOCUS);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace core
}  // namespace platform
