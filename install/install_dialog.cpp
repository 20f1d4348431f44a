/*
 * Drives the installation from one dialog. InstallDialogProc hands the opening to
 * InitInstallDialog, OK to OnInstallOk, and timer and DDE messages to the group conversation.
 * OnInstallOk reads the path into the shared installer state, checks it, moves earlier files
 * aside, copies and asks about the group, in that order. A failed check, move or copy clears busy
 * so that OK can be pressed again.
 */
#include "install_dialog.h"

#include <string>

#include "file_copy.h"
#include "group_conversation.h"
#include "installer_state.h"
#include "installer_ui.h"
#include "platform/win.h"
#include "source_files.h"
#include "target_checks.h"

namespace install {

using namespace platform;

namespace {

constexpr int kTargetEditLimit = 35;

// On a screen 640 wide, a dialog 400 wide gets its left edge at (640 - 400) / 2 = 120.
void CentreOnScreen(HWND dialog) {
    RECT rect;
    GetWindowRect(dialog, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    MoveWindow(dialog, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, TRUE);
}

void InitInstallDialog(HWND dialog) {
    installer.busy = false;
    CentreOnScreen(dialog);
    SendDlgItemMessage(dialog, IDC_TARGET, EM_LIMITTEXT, kTargetEditLimit, 0);
    SetDlgItemText(dialog, IDC_TARGET, installer.targetPath.c_str());

    // A writable array, since DlgDirList takes a buffer it may change.
    char spec[] = "*";
    DlgDirList(dialog, spec, IDC_DRIVES, IDC_CURRENT_DIR, DDL_DRIVES | DDL_EXCLUSIVE);
    char source[kSourcePathMax + 1] = "";
    // DlgDirList has put the current directory into this control, and that becomes the source. It
    // is read at the opening because creating the target directories later changes the current
    // directory.
    GetDlgItemText(dialog, IDC_CURRENT_DIR, source, sizeof source);
    installer.sourcePath = source;
}

std::string ReadTargetField(HWND dialog) {
    char text[kTargetPathMax + 1] = "";
    GetDlgItemText(dialog, IDC_TARGET, text, sizeof text);
    std::string target = text;
    // "C:\TALLIMO  " becomes "C:\TALLIMO", and a field of blanks becomes empty; leading blanks
    // stay for the format check.
    while (!target.empty() && target.back() == ' ') {
        target.pop_back();
    }
    return target;
}

bool AskForGroup(HWND dialog) {
    std::string question =
        "Do you wish to create a Tallimo program group with icons for Tallimo's programs?";
    if (installer.upgradeFound) {
        question +=
            "\r\n\nIf you have old Tallimo icons in the Program Manager, those will start the the "
            "new program and you should choose \"NO\"";
    }
    return InstallMessageBox(dialog, question.c_str(), MB_YESNO) == IDYES;
}

// The whole installation, run by one press of OK.
void OnInstallOk(HWND dialog) {
    if (installer.busy) {
        return;
    }
    installer.busy = true;
    installer.serverWindow = nullptr;
    installer.timerActive = false;
    installer.attempt = 1;
    installer.sameDirectory = false;

    installer.targetPath = ReadTargetField(dialog);
    if (!CheckTargetFormat(dialog)) {
        installer.busy = false;
        return;
    }
    installer.sameDirectory = IsSourceDirectory(installer.targetPath);
    if (!CheckTargetDrive(dialog) || !CheckDirectoryName(dialog)) {
        installer.busy = false;
        return;
    }
    // Asked again after the checks, so that the move and the copy go by targetPath as it stands
    // now.
    installer.sameDirectory = IsSourceDirectory(installer.targetPath);
    // The move comes before any copying, so a failure here has replaced no file. Installing in
    // place skips it, as the files there are the ones being installed.
    if (!installer.sameDirectory && !MoveOldProgramFiles()) {
        ReportMoveError(dialog);
        installer.busy = false;
        return;
    }

    ShowStatusView(dialog);
    if (!CopyProductFiles(dialog)) {
        ShowEntryView(dialog);
        installer.busy = false;
        return;
    }
    SetStatus(dialog, "       All files copied.");

    if (AskForGroup(dialog)) {
        StartGroupConversation(dialog);  // busy stays set: OK does nothing from here on
        return;
    }
    ShowWindow(dialog, SW_HIDE);
    ShowCompletion(dialog);
    EndInstaller();
}

}  // namespace

BOOL InstallDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitInstallDialog(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    OnInstallOk(dialog);
                    return TRUE;
                case IDC_DRIVES:
                    return TRUE;
                case IDC_CANCEL:
                    EndInstaller();
                    return FALSE;
                default:  // also the IDCANCEL that Escape sends: nothing
                    return FALSE;
            }
        case WM_SYSCOMMAND:
            // The system uses the low four bits of the command itself, so 0xF063 must still match
            // SC_CLOSE, 0xF060.
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                EndInstaller();
            }
            return FALSE;
        case WM_TIMER:
            return OnConversationTimer(dialog);
        case WM_DDE_ACK:
            return OnDdeAck(dialog, HWND(wParam), lParam);
        default:
            return FALSE;
    }
}

// False means the dialog could not be run; a cancelled installation still gives true unless the
// dialog's result is -1.
bool RunInstallDialog(HWND owner) {
    return DialogBox(installer.instance, "D_DRIVE", owner, InstallDialogProc) != -1;
}

}  // namespace install
