/*
 * Picks the Win32 backend for real windows and hands both loaders on to its factory; without an
 * argv[0] the name passed is "program".
 */
#include "system_windows.h"
#include "win32/win32_factory.h"

namespace platform {

entry::BackendChoice SystemWindows() {
    return entry::BackendChoice::Win32;
}

std::unique_ptr<Backend> LoadWin32Backend(int argc, char** argv) {
    return CreateWin32Backend(entry::ProgramNameOf(argc > 0 ? argv[0] : nullptr).c_str());
}

std::unique_ptr<scenario::Driver> LoadWin32Driver(int argc, char** argv) {
    return CreateWin32Driver(entry::ProgramNameOf(argc > 0 ? argv[0] : nullptr).c_str());
}

}  // namespace platform
