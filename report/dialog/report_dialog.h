// The report dialog (template 200): a modeless child that fills the main window.
#pragma once

#include "platform/win.h"

platform::BOOL FND_REPORTDLGPROC(platform::HWND dialog, platform::UINT message,
                                 platform::WPARAM wParam, platform::LPARAM lParam);

// WM_INITDIALOG: the series list, the defaults, the month lists and the saved choices.
void InitReportDialog(platform::HWND dialog);
