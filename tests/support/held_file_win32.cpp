#include <windows.h>

#include "held_file.h"

namespace tallimo::testing {

// Shared with nobody but a rename or delete, as the DOS services' exclusive open holds a file.
HeldFile::HeldFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    held_ = file == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(file);
}

void HeldFile::Release() {
    if (held_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(held_));
        held_ = -1;
    }
}

}  // namespace tallimo::testing
