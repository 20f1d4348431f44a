#include "clipboard_keeper.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "platform/program_roles.h"
#include "platform/win32_api.h"

namespace platform::win32 {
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

// The full path of this program's file.
std::wstring OwnFile() {
    std::wstring path(MAX_PATH, L'\0');
    ::DWORD length = 0;
    while ((length = ::GetModuleFileNameW(nullptr, path.data(),
                                          static_cast<::DWORD>(path.size()))) == path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    return path;
}

}  // namespace

bool StartClipboardKeeper() {
    const std::wstring file = OwnFile();
    if (file.empty()) {
        return false;
    }
    // A path holds no double quote and does not end in a backslash: in quotes it is one argument.
    const std::string role = kKeepClipboardRole;
    std::wstring commandLine = L"\"" + file + L"\" " + std::wstring(role.begin(), role.end());
    ::STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::PROCESS_INFORMATION process{};
    if (!::CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &process)) {
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

int RunClipboardKeeper() {
    const ::HINSTANCE instance = ::GetModuleHandleW(nullptr);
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

}  // namespace platform::win32
