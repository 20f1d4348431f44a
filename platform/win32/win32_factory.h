// The Win32 backend's factories: real windows through user32 and gdi32.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "scenario/driver.h"

namespace platform {

// The backend, or nullptr after one line on standard error when no window can be shown (no
// desktop: a service, or Wine without a display).
std::unique_ptr<Backend> CreateWin32Backend(const char* programName);

// The same for a scripted run (TALLIMO_SCRIPT with TALLIMO_BACKEND=win32): the scenario
// session's driver on the native windows.
std::unique_ptr<scenario::Driver> CreateWin32Driver(const char* programName);

}  // namespace platform
