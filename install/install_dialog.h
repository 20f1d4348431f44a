// The installer's one dialog, D_DRIVE, and the main window that owns it.
#pragma once

#include "platform/types.h"

namespace install {

using platform::BOOL;
using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

LRESULT InstallMainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InstallDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs D_DRIVE modally; false when the dialog could not be created.
bool RunInstallDialog(HWND owner);

void ShowEntryView(HWND dialog);
void ShowStatusView(HWND dialog);
void ShowCompletion(HWND dialog);
// Destroys the main window; the dialog goes with it and the message loop ends.
void EndInstaller();

// The checks of the entered target, with their messages; false refuses.
bool CheckTargetFormat(HWND dialog);
bool CheckTargetDrive(HWND dialog);
bool CheckDirectoryName(HWND dialog);

}  // namespace install
