// The counting program's entry: one copy only, the main window with the counting dialog inside
// it, and the message loop, which hands the counting keys to the dialog first.
#include "count_dialog.h"
#include "main_window.h"
#include "platform/win.h"
#include "resources/tally_ids.h"
#include "resources/tally_resources.h"
#include "tally_state.h"

using namespace platform;

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, const char* /*cmdLine*/, int showCommand) {
    Tally = TALLYSTATE{};
    Tally.instance = instance;
    RegisterTallyResources();

    // Two copies would count into the same files; the other copy's window is the one to use.
    if (prevInstance) {
        MessageBox(HWND{}, "Tallimo is already running.  Please use the window that is open.",
                   TallyWindowTitle, MB_OK | MB_ICONEXCLAMATION);
        SetExitStatus(EXIT_STATUS_ALREADY_RUNNING);
        return 0;
    }
    if (!RegisterMainWindowClass(instance)) {
        SetExitStatus(EXIT_STATUS_NO_WINDOW);
        return 0;
    }
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);

    Tally.mainWindow = CreateMainWindow(instance);
    if (!Tally.mainWindow) {
        Ctl3dUnregister(instance);
        SetExitStatus(EXIT_STATUS_NO_WINDOW);
        return 0;
    }
    if (!CreateCountDialog(Tally.mainWindow)) {
        DestroyWindow(Tally.mainWindow);
        Ctl3dUnregister(instance);
        SetExitStatus(EXIT_STATUS_NO_WINDOW);
        return 0;
    }
    FitMainWindowToDialog(Tally.mainWindow, Tally.countDialog);
    ShowWindow(Tally.mainWindow, showCommand);
    UpdateWindow(Tally.mainWindow);

    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        if (CountingKey(&msg)) {
            continue;
        }
        if (Tally.countDialog && IsDialogMessage(Tally.countDialog, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    Ctl3dUnregister(instance);
    return static_cast<int>(msg.wParam);
}
