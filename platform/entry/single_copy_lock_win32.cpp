#include <string>

#include "platform/win32_api.h"
#include "single_copy_lock.h"

namespace platform::entry {

SingleCopyLock::~SingleCopyLock() {
    if (held_ >= 0) {
        CloseHandle(reinterpret_cast<HANDLE>(held_));
    }
}

// The mutex is never owned, only held open: it exists exactly while some copy runs. "Local\"
// keeps it to this user's session. Names ignore case on Windows, as program names do.
bool SingleCopyLock::Acquire(const std::string& programName) {
    std::wstring name = L"Local\\";
    for (char c : LockName(programName)) {
        name += static_cast<wchar_t>(c);
    }
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        return true;  // a missing lock never keeps the only copy from starting
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    if (held_ >= 0) {
        CloseHandle(reinterpret_cast<HANDLE>(held_));
    }
    held_ = reinterpret_cast<std::intptr_t>(mutex);
    return true;
}

}  // namespace platform::entry
