// Where a program gets its real windows from: the Qt backend's module, loaded only then.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "scenario/driver.h"

namespace platform {

// The Qt backend and the scripted run's driver on real widgets (qt/qt_factory.h says what they
// do without a display), or nullptr after one line on standard error: without a display, or
// when this build has no Qt backend or its module cannot be loaded.
std::unique_ptr<Backend> LoadQtBackend(int& argc, char** argv);
std::unique_ptr<scenario::Driver> LoadQtDriver(int& argc, char** argv);

}  // namespace platform
