// The installer's entry: the product files, the single copy, the hidden main window and the
// dialog.
#include <string>

#include "install_dialog.h"
#include "install_resources.h"
#include "installer_state.h"
#include "installer_ui.h"
#include "platform/dos.h"
#include "platform/win.h"

using namespace platform;
using namespace install;

namespace {

constexpr const char kClassName[] = "tinstall";

// Opening is the test, so a file that exists but cannot be opened for reading counts as missing
// too.
bool CanOpenForReading(const char* name) {
    int handle = -1;
    if (DosOpen(name, OpenAccess::Read, OpenShare::Compatible, &handle) != DOS_OK) {
        return false;
    }
    DosClose(handle);
    return true;
}

// The product files in the current directory; the library may be there under its backup name.
bool FindProductFiles() {
    // The plain name is tried first and wins when both are there. The name found is later the
    // copy's source name in MakeLibraryPaths.
    if (CanOpenForReading("ctl3dv2.dll")) {
        installer.libraryFileName = "ctl3dv2.dll";
    } else if (CanOpenForReading("~ctl3dv2.dll")) {
        installer.libraryFileName = "~ctl3dv2.dll";
    } else {
        return false;
    }
    for (const char* name : {"tallo.exe", "tallorep.exe", "tallo.hlp", "readme.txt"}) {
        if (!CanOpenForReading(name)) {
            return false;
        }
    }
    return true;
}

bool RegisterMainClass(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = InstallMainWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "TALLO");
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
}

}  // namespace

// Each early failure returns 0 and gives its real outcome through SetExitStatus. The product files
// are checked before the second copy, so a user with both problems is told only of the files.
int WinMain(HINSTANCE instance, HINSTANCE prevInstance, const char* /*cmdLine*/,
            int /*showCommand*/) {
    installer.upgradeFound = false;
    // Must be set before the first InstallMessageBox, which falls back to this title as its
    // caption.
    installer.windowTitle = kWindowTitle;
    RegisterInstallResources();

    if (!FindProductFiles()) {
        InstallMessageBox(nullptr,
                          "Files Missing.\r\n\nYou must have the following files in the directory "
                          "or disk from which you are running this INSTALL.EXE program:\r\n\n"
                          "    TALLO.EXE\r\n    TALLO.HLP\r\n    TALLOREP.EXE\r\n    CTL3DV2.DLL "
                          "(or  ~CTL3DV2.DLL)\r\n    README.TXT",
                          MB_OK | MB_ICONEXCLAMATION);
        SetExitStatus(EXIT_STATUS_FILES_MISSING);
        return 0;
    }
    if (prevInstance) {
        InstallMessageBox(nullptr, "Tallimo Installation already running",
                          MB_OK | MB_ICONEXCLAMATION);
        SetExitStatus(EXIT_STATUS_ALREADY_RUNNING);
        return 0;
    }

    installer.instance = instance;
    if (!RegisterMainClass(instance)) {
        SetExitStatus(EXIT_STATUS_NO_WINDOW);
        return 0;
    }
    installer.fullSpaceKB = 247;
    installer.sameDirectorySpaceKB = 26;
    installer.targetPath = "C:\\TALLIMO";
    // Recorded before a step changes the current drive, because ReturnToSource switches back to
    // it.
    installer.startDrive = DosGetCurrentDrive();

    // Created without WS_VISIBLE and not shown afterwards: the window serves as the dialog's
    // owner, and destroying it posts the quit message that ends the loop below.
    installer.mainWindow =
        CreateWindow(kClassName, installer.windowTitle.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, 0, instance, nullptr);
    if (!installer.mainWindow) {
        SetExitStatus(EXIT_STATUS_NO_WINDOW);
        return 0;
    }
    // The dialog is modal, so the loop below starts only after it has ended.
    if (!RunInstallDialog(installer.mainWindow)) {
        InstallMessageBox(nullptr, "Unable to display dialog", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL,
                          "System Error");
        SetExitStatus(EXIT_STATUS_NO_WINDOW);
        return 0;
    }

    MSG msg;
    // GetMessage returns 0 on WM_QUIT, whose wParam is the value given to PostQuitMessage: 0 when
    // the main window is destroyed.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
