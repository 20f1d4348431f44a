// The counting program's process entry: the layer runs WinMain; --help prints this text.
#include "platform/backend.h"

namespace {

// The keys listed, nine digits, 0, - and =, make twelve, one for each category a series can have.
const char Usage[] =
    "Usage: tally\n"
    "Counts: one button per category of the statistics series in use, in the window\n"
    "\"Tallimo  -  Statistics Buttons\". A click or the button's key (1-9, 0, - and =) adds one\n"
    "to today's count. Start it in the Tallimo directory, which holds the files.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the window was closed; 1 when no window could be made; 4 when another\n"
    "copy runs; 70 on a scenario error (TALLIMO_SCRIPT).\n";

}  // namespace

int main(int argc, char** argv) {
    // WinMain returns 0 even when it gives up early and reports those cases through SetExitStatus,
    // so its return value alone does not tell them.
    return platform::RunProgramMain(argc, argv, Usage, "tally");
}
