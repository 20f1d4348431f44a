// The process entry of the program-group shell. The shell shows no window: started by an
// installer on a machine without a desktop session (or with one it should not draw on), it must
// still serve its conversation, so without a display it runs on Qt's offscreen platform.
#include <cstdlib>

#include "platform/backend.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TALLIMO_SCRIPT"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    return platform::RunProgram(argc, argv);
}
