// The Qt backend's factories: real windows through Qt 6 Widgets.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "scenario/driver.h"

namespace platform {

// Creates the application object and the backend. Without a display to open (neither DISPLAY nor
// WAYLAND_DISPLAY set and no QT_QPA_PLATFORM chosen, or a local DISPLAY no X server answers on)
// it writes one line to standard error and returns nullptr; the caller then ends the program
// with a non-zero status.
std::unique_ptr<Backend> CreateQtBackend(int& argc, char** argv);

// The same for a scripted run (TALLIMO_SCRIPT with TALLIMO_BACKEND=qt): the scenario session's
// driver on the real widgets, offscreen when there is no display.
std::unique_ptr<scenario::Driver> CreateQtDriver(int& argc, char** argv);

}  // namespace platform
