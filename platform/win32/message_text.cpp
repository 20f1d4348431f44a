#include "message_text.h"

namespace platform::win32 {

::SIZE MessageTextExtent(::HDC dc, const std::wstring& text, int width) {
    // DT_CALCRECT keeps the given width for wrapped text and widens the rectangle only when a
    // single word is wider; without DT_WORDBREAK every paragraph would be measured as one line.
    ::RECT needed{0, 0, width, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    return ::SIZE{needed.right - needed.left, needed.bottom - needed.top};
}

}  // namespace platform::win32
