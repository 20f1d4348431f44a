// The process entry of the program-group shell. The shell shows no window: started by an
// installer on a machine without a desktop session (or with one it should not draw on), it must
// still serve its conversation, so without a display it runs on Qt's offscreen platform.
#include <cstdlib>

#include "platform/backend.h"

namespace {

const char Usage[] =
    "Usage: progman\n"
    "The Tallimo program-group shell: serves the PROGMAN conversation of the installer and\n"
    "turns its program groups into desktop menu entries (in $XDG_DATA_HOME/applications and\n"
    "$XDG_CONFIG_HOME/menus). It shows no window; it ends with its last conversation, or by\n"
    "itself after a minute without one.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when it ended normally or another copy serves already; 1 when no other\n"
    "program could reach it.\n";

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
    return platform::RunProgramMain(argc, argv, Usage, "progman");
}
