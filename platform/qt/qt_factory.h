// The Qt backend's factory: real windows through Qt 6 Widgets.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

// Creates the application object and the backend. Without a display to open (neither DISPLAY nor
// WAYLAND_DISPLAY set and no QT_QPA_PLATFORM chosen, or a local DISPLAY no X server answers on)
// it writes one line to standard error and returns nullptr; the caller then ends the program
// with a non-zero status. With TALLIMO_SCRIPT set it runs that scenario on the real widgets
// (offscreen when there is no display).
std::unique_ptr<Backend> CreateQtBackend(int& argc, char** argv);

}  // namespace platform
