// Where a program gets its real windows from: the Qt backend's module, loaded only then.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

// The Qt backend (see qt/qt_factory.h for what it does without a display), or nullptr after one
// line on standard error: without a display, or when this build has no Qt backend or its module
// cannot be loaded.
std::unique_ptr<Backend> LoadQtBackend(int& argc, char** argv);

}  // namespace platform
