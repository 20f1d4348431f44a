// The report program's process entry: the layer runs WinMain; --help prints this text.
#include "platform/backend.h"

namespace {

const char Usage[] =
    "Usage: tallorep [/NNN] [/r] [/I] [/P]\n"
    "Makes reports of the daily counts of a Tallimo statistics series in the window\n"
    "\"Tallimo  -  Create Report\". Start it in the Tallimo directory, which holds the files.\n"
    "\n"
    "  /NNN       open with series NNN selected (/0: the default series); comes first\n"
    "  /r         the series cannot be changed in the window\n"
    "  /I         read the choices from report.ini but never write them\n"
    "  /P         allow a second copy while one is running\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The switches are case sensitive and each starts with its own slash.\n"
    "\n"
    "Exit status: 0 when the window was closed; 1 when no window could be made; 2 when the\n"
    "command line was refused; 3 when the series named does not exist; 4 when another copy\n"
    "runs; 70 on a scenario error (TALLIMO_SCRIPT).\n";

}  // namespace

int main(int argc, char** argv) {
    return platform::RunProgramMain(argc, argv, Usage, "tallorep");
}
