// The report program's entry: command line, single copy, 3-D controls, main window and report
// dialog, the message loop and the tear-down.
#include "platform/win.h"
#include "resources/report_resources.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/report_program.h"
#include "store/report_request.h"

using namespace platform;

namespace {

// Versions below this one of the 3-D controls library draw badly.
constexpr WORD CTL3D_VERSION_NEEDED = 0x0204;

const char Ctl3dOutdatedText[] =
    "   An outdated version of the file CTL3DV2.DLL is in either the WINDOWS or WINDOWS\\SYSTEM "
    "directory.\r\n\n   The copy of CL3DV2.DLL supplied with Tallimo, or a later version, should "
    "be in the WINDOWS\\SYSTEM directory, and earlier versions should be removed from both "
    "directories.\r\n\n   See \"Trouble Shooting\" in README.TXT.";
const char Ctl3dNotLoadedText[] =
    "   CTL3DV2.DLL was not successfully loaded.  Tallimo will function correctly without it, but "
    "the 3-D graphics will not be properly displayed.\r\n\nPOSSIBLE SOLUTIONS:\r\n   1) The file "
    "CTL3DV2.DLL must be placed in the WINDOWS\\SYSTEM directory.\r\n   2) There must NOT be a "
    "copy of CTL3DV2.DLL in the Tallimo directory.\r\n   3) Another program may have started "
    "with CTL3DV2.DLL in its own directory, or it may have installed an outdated copy of "
    "CTL3DV2.DLL in either the WINDOWS or WINDOWS\\SYSTEM directory.  See \"Trouble Shooting\" in "
    "README.TXT.";

void Warn(const char* text) {
    MessageBox(HWND{}, text, ReportWindowTitle, MB_OK | MB_ICONEXCLAMATION);
}

// The 3-D controls library, on Windows versions before 4 only.
void RegisterCtl3d(HINSTANCE instance) {
    if ((GetVersion() & 0xFF) >= 4) {
        return;
    }
    if (Ctl3dGetVer() < CTL3D_VERSION_NEEDED) {
        Warn(Ctl3dOutdatedText);
    }
    if (Ctl3dRegister(instance)) {
        Ctl3dAutoSubclass(instance);
    } else {
        Warn(Ctl3dNotLoadedText);
    }
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int showCommand) {
    ::ProgramInstance = instance;
    ResetCommandLineOptions();
    RegisterReportResources();

    if (!ReadCommandLine(cmdLine)) {
        SetExitStatus(EXIT_STATUS_COMMAND_LINE);
        return 0;
    }
    if (prevInstance && CommandLineOptions.secondInstanceAllowed == 0) {
        Warn("There is already a \"Create Report\" window or icon running.");
        SetExitStatus(EXIT_STATUS_ALREADY_RUNNING);
        return 0;
    }
    // A second copy allowed by /P would use the class the first copy registered; here every
    // copy is a process of its own, so the class is registered wherever this process does not
    // know it yet.
    WNDCLASS known;
    if (!prevInstance || !GetClassInfo(instance, ReportClassName, &known)) {
        if (!RegisterMainWindowClass(instance)) {
            SetExitStatus(EXIT_STATUS_NO_WINDOW);
            return 0;
        }
    }

    RegisterCtl3d(instance);

    MainWindow = CreateMainWindow(instance);
    if (!MainWindow) {
        Ctl3dUnregister(instance);
        SetExitStatus(EXIT_STATUS_NO_WINDOW);
        return 0;
    }
    CreateReportDialog(MainWindow);
    if (IsWindow(MainWindow)) {
        FitMainWindowToDialog(MainWindow, ReportDialog);
        ShowWindow(MainWindow, showCommand);
        UpdateWindow(MainWindow);
    }

    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        if (PrintProgressDialog && IsDialogMessage(PrintProgressDialog, &msg)) {
            continue;
        }
        if (ReportDialog && IsDialogMessage(ReportDialog, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    Ctl3dUnregister(instance);
    return static_cast<int>(msg.wParam);
}
