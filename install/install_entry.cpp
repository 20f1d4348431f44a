// The installer's process entry: the layer runs WinMain; --help prints this text.
#include "platform/backend.h"

namespace {

// Status 0 is the value the main window posts on WM_DESTROY and WinMain returns; WinMain reports
// the statuses for missing files, a running copy and no window through SetExitStatus.
const char Usage[] =
    "Usage: install\n"
    "Installs Tallimo from the product disk: start it in the disk's directory, which holds\n"
    "TALLO.EXE, TALLOREP.EXE, TALLO.HLP, README.TXT and CTL3DV2.DLL. The window \"Tallimo 1.22\n"
    "Installation\" asks for the target directory and whether to make a program group.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the window was closed; 1 when no window could be made; 3 when the\n"
    "product files are missing (\"Files Missing.\"); 4 when another copy runs; 70 on a\n"
    "scenario error (TALLIMO_SCRIPT).\n";

}  // namespace

// WinMain ignores its command-line parameter, so options are left to RunProgramMain.
int main(int argc, char** argv) {
    return platform::RunProgramMain(argc, argv, Usage, "install");
}
