#include "text_room.h"

#include <algorithm>
#include <string>

namespace platform::win32 {

::SIZE TextGrowth(::HWND text) {
    ::RECT shown{};
    ::GetClientRect(text, &shown);
    std::wstring words(static_cast<std::size_t>(::GetWindowTextLengthW(text)) + 1, L'\0');
    words.resize(static_cast<std::size_t>(
        ::GetWindowTextW(text, words.data(), static_cast<int>(words.size()))));
    // Measured as the static draws it: broken into lines at its width, wider only for a word
    // that does not fit on a line of its own.
    ::RECT needed{0, 0, shown.right, 0};
    ::HDC dc = ::GetDC(text);
    ::HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<::HGDIOBJ>(::SendMessageW(text, WM_GETFONT, 0, 0)));
    ::DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &needed,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    ::SelectObject(dc, old);
    ::ReleaseDC(text, dc);
    return {std::max(0L, needed.right - shown.right), std::max(0L, needed.bottom - shown.bottom)};
}

}  // namespace platform::win32
