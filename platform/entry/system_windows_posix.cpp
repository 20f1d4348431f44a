/*
 * Picks Qt for real windows and answers both Win32 loaders with nullptr; the driver's loader calls
 * the backend's to get the one line on standard error.
 */
#include <cstdio>

#include "system_windows.h"

namespace platform {

entry::BackendChoice SystemWindows() {
    return entry::BackendChoice::Qt;
}

std::unique_ptr<Backend> LoadWin32Backend(int argc, char** argv) {
    std::fprintf(stderr, "%s: the win32 backend runs on Windows only (TALLIMO_BACKEND=qt here)\n",
                 entry::ProgramNameOf(argc > 0 ? argv[0] : nullptr).c_str());
    return nullptr;
}

std::unique_ptr<scenario::Driver> LoadWin32Driver(int argc, char** argv) {
    LoadWin32Backend(argc, argv);  // says why there is none
    return nullptr;
}

}  // namespace platform
