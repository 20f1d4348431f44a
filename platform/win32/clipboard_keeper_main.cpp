// tallimo-clipboard on Windows: takes over the text that one of our programs left on the
// clipboard as it ends, and keeps it there until another program empties the clipboard. Under
// Wine the clipboard lives in the desktop's process, which ends soon after the last program with
// a window; the next program then starts a new one that fills the clipboard from the X server's
// (empty) selection. While the keeper runs, that process stays and serves the text to X programs
// too. See Win32Backend::HandClipboardOn.
#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
// clang-format on

#include <cstring>
#include <cwchar>

namespace {

constexpr wchar_t kKeeperClass[] = L"TallimoClipboardKeeper";

::LRESULT CALLBACK KeeperProc(::HWND window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (message == WM_DESTROYCLIPBOARD) {
        ::PostQuitMessage(0);  // another program has the clipboard now: nothing left to keep
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A copy of the clipboard's Unicode text in a block of its own, or nullptr when it holds none.
// The clipboard is open.
::HGLOBAL CopyOfText() {
    ::HANDLE block = ::GetClipboardData(CF_UNICODETEXT);
    const auto* data = block ? static_cast<const wchar_t*>(::GlobalLock(block)) : nullptr;
    if (data == nullptr) {
        return nullptr;
    }
    const std::size_t limit = ::GlobalSize(block) / sizeof(wchar_t);
    const std::size_t length = wcsnlen(data, limit);
    ::HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(wchar_t));
    if (auto* target = copy ? static_cast<wchar_t*>(::GlobalLock(copy)) : nullptr) {
        std::memcpy(target, data, length * sizeof(wchar_t));
        target[length] = L'\0';
        ::GlobalUnlock(copy);
    }
    ::GlobalUnlock(block);
    return copy;
}

// Puts the clipboard's text on it again with `owner` as its owner, in one opening, so nothing
// another program copies meanwhile is overwritten.
bool TakeOver(::HWND owner) {
    if (!::OpenClipboard(owner)) {
        return false;
    }
    ::HGLOBAL copy = CopyOfText();
    bool taken = false;
    if (copy != nullptr) {
        ::EmptyClipboard();
        taken = ::SetClipboardData(CF_UNICODETEXT, copy) != nullptr;
        if (!taken) {
            ::GlobalFree(copy);
        }
    }
    ::CloseClipboard();
    return taken;
}

}  // namespace

int WINAPI wWinMain(::HINSTANCE instance, ::HINSTANCE, ::PWSTR, int) {
    ::WNDCLASSW keeperClass{};
    keeperClass.lpfnWndProc = KeeperProc;
    keeperClass.hInstance = instance;
    keeperClass.lpszClassName = kKeeperClass;
    if (!::RegisterClassW(&keeperClass)) {
        return 1;
    }
    // A message-only window: the clipboard needs an owner, a person needs to see nothing.
    ::HWND owner = ::CreateWindowExW(0, kKeeperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     instance, nullptr);
    if (owner == nullptr || !TakeOver(owner)) {
        return 1;
    }
    ::MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    ::DestroyWindow(owner);
    return 0;
}
