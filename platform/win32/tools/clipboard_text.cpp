// clipboard-text: writes the clipboard's Unicode text to standard output as UTF-8, for the tests
// on the native windows ("another program pastes it"). Exit status 1 when the clipboard holds no
// text, 2 when it cannot be opened.
#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
// clang-format on

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const wchar_t* text, int length) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);  // the text's own line ends, as they are
    // Another program may hold the clipboard open for a moment.
    bool opened = false;
    for (int attempt = 0; attempt < 50 && !opened; ++attempt) {
        opened = ::OpenClipboard(nullptr) != FALSE;
        if (!opened) {
            ::Sleep(100);
        }
    }
    if (!opened) {
        std::fprintf(stderr, "clipboard-text: the clipboard cannot be opened\n");
        return 2;
    }
    int status = 1;
    ::HANDLE block = ::GetClipboardData(CF_UNICODETEXT);
    if (const auto* text = block ? static_cast<const wchar_t*>(::GlobalLock(block)) : nullptr) {
        const std::size_t limit = ::GlobalSize(block) / sizeof(wchar_t);
        const std::size_t length = wcsnlen(text, limit);
        const std::string bytes = Utf8(text, static_cast<int>(length));
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        ::GlobalUnlock(block);
        status = 0;
    }
    ::CloseClipboard();
    return status;
}
