// The Qt backend's factory: real windows through Qt 6 Widgets.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

std::unique_ptr<Backend> CreateQtBackend(int& argc, char** argv);

}  // namespace platform
