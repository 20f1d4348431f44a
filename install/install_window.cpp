// The hidden main window, the two views of the dialog's lower area, the completion messages
// and the end.
#include "install_dialog.h"
#include "installer_state.h"
#include "installer_ui.h"
#include "platform/win.h"

namespace install {

using namespace platform;

namespace {

constexpr int kEntryControls[] = {IDC_ENTER_TEXT, IDC_PLACE_TEXT, IDC_TARGET};

}  // namespace

LRESULT InstallMainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_INITDIALOG:
        case WM_COMMAND:
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

void ShowEntryView(HWND dialog) {
    ShowWindow(GetDlgItem(dialog, IDC_STATUS), SW_HIDE);
    for (int id : kEntryControls) {
        ShowWindow(GetDlgItem(dialog, id), SW_SHOWNORMAL);
    }
}

void ShowStatusView(HWND dialog) {
    for (int id : kEntryControls) {
        ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    }
    ShowWindow(GetDlgItem(dialog, IDC_STATUS), SW_SHOW);
    InvalidateRect(GetDlgItem(dialog, IDC_FRAME), nullptr, FALSE);
    // The copy step runs without returning to the message loop: paint the new view now.
    RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void ShowCompletion(HWND dialog) {
    if (!installer.libraryPlaced) {
        InstallMessageBox(dialog,
                          "CTL3DV2.DLL was not copied to your WINDOWS SYSTEM directory.  If "
                          "Tallimo gives you an error message about this, see \"Installation\" or "
                          "\"Trouble Shooting\" in README.TXT",
                          MB_OK);
    }
    InstallMessageBox(dialog, "          Installation completed          ", MB_OK,
                      "             Tallimo             ");
}

void EndInstaller() {
    DestroyWindow(installer.mainWindow);
}

}  // namespace install
