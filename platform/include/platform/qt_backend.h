// The Qt backend's factory: real windows through Qt 6 Widgets.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

// Creates the application object and the backend. Without a display to open (neither DISPLAY nor
// WAYLAND_DISPLAY set and no QT_QPA_PLATFORM chosen) it writes one line to standard error and
// returns nullptr; the caller then ends the program with a non-zero status.
std::unique_ptr<Backend> CreateQtBackend(int& argc, char** argv);

}  // namespace platform
