// The system's own real windows: Qt's on POSIX systems, the Win32 backend's on Windows.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "program_entry.h"
#include "scenario/driver.h"

namespace platform {

// The backend that shows real windows when TALLIMO_BACKEND names none.
entry::BackendChoice SystemWindows();

// The Win32 backend and its scenario driver, or nullptr after one line on standard error: no
// desktop to show windows on, or a system that has none of its windows.
std::unique_ptr<Backend> LoadWin32Backend(int argc, char** argv);
std::unique_ptr<scenario::Driver> LoadWin32Driver(int argc, char** argv);

}  // namespace platform
