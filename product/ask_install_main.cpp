// tallimo-ask-install DIRECTORY: tells a person who started Tallimo from the menu before
// installing it that there is no Tallimo directory yet, in a window (standard error is seen by
// no one then), and asks whether to run the installer. The package's start commands use it.
// Status 0: Yes, run the installer; 3: No.
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/win.h"

using namespace platform;

namespace {

const char Usage[] =
    "Usage: tallimo-ask-install DIRECTORY\n"
    "Says in a window that the Tallimo directory DIRECTORY does not exist and asks whether to\n"
    "run the Tallimo installer.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the answer was Yes; 3 when it was No; 1 when no window could be made.\n";

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, const char* cmdLine, int) {
    const std::string directory = cmdLine;
    // The programs name places by their drive letters; a place off the map keeps its own name.
    const std::optional<std::string> dosName = ToDosPath(directory);
    const std::string text = "There is no Tallimo directory at\r\n\n    " +
                             dosName.value_or(directory) +
                             "\r\n\nTallimo works on the statistics files there. Run the Tallimo "
                             "installer now?";
    const int answer = MessageBox(HWND{}, text.c_str(), "Tallimo", MB_YESNO | MB_ICONQUESTION);
    if (answer == 0) {
        SetExitStatus(EXIT_STATUS_NO_WINDOW);
    } else if (answer != IDYES) {
        SetExitStatus(EXIT_STATUS_FILES_MISSING);
    }
    return 0;
}

int main(int argc, char** argv) {
    return RunProgramMain(argc, argv, Usage);
}
