/*
 * Wraps the window calls that depend on the installer's shared title and status control.
 */
#include "installer_ui.h"

#include "installer_state.h"
#include "platform/win.h"

namespace install {

using namespace platform;

// A null caption selects installer.windowTitle, read at the time of the call.
int InstallMessageBox(HWND owner, const char* text, UINT type, const char* caption) {
    return MessageBox(owner, text, caption != nullptr ? caption : installer.windowTitle.c_str(),
                      type);
}

void SetStatus(HWND dialog, const char* text) {
    SetDlgItemText(dialog, IDC_STATUS, text);
}

void RepaintDialog(HWND dialog) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace install
