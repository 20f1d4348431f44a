// The four outputs of a report run, each reading the finished ReportFile. The run sequence calls
// them in this order, each when its ReportRequest flag is set; a failing output tells the user
// itself and the next one still runs. Every message box is owned by the report dialog.
#pragma once

#include "platform/types.h"

// The report on the clipboard as CF_TEXT, whole and followed by one zero byte. TRUE when it was
// placed there or the clipboard could not be opened; FALSE after a reported failure.
platform::BOOL CopyReportToClipboard(platform::HWND dialog);

// The Save As dialog (AskSaveFileName, save_output.h), then a copy of the report into the
// chosen file.
void SaveReportToFile(platform::HWND dialog);

// The Print dialog with the template D_COMPRN, then the report on the chosen printer, with the
// progress dialog of print_progress.h while it prints.
void PrintReport();

// The report in the text viewer: "notepad.exe rep<NNN>.tmp" in the current directory.
void OpenReportInNotepad();
