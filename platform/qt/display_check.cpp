#include "display_check.h"

#include <cstdlib>

namespace platform::qt {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

DisplayChoice ChooseDisplay() {
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
        return DisplayChoice::Desktop;
    }
    return IsSet("TALLIMO_SCRIPT") ? DisplayChoice::Offscreen : DisplayChoice::None;
}

}  // namespace platform::qt
