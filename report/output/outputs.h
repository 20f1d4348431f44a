// The four outputs of a report run, each reading the finished ReportFile. The run sequence calls
// them in this order, each when its ReportRequest flag is set; a failing output reports itself
// and the next one still runs.
#pragma once

#include "platform/types.h"

// The report on the clipboard as CF_TEXT. TRUE when it was placed there or the clipboard could
// not be opened; FALSE after a reported failure. Messages are owned by dialog.
platform::BOOL CopyReportToClipboard(platform::HWND dialog);
// The Save As dialog, then a copy of the report into the chosen file.
void SaveReportToFile(platform::HWND dialog);
// The Print dialog with the template D_COMPRN, then the report on the chosen printer.
void PrintReport();
// The report in the text viewer ("notepad.exe rep<NNN>.tmp").
void OpenReportInNotepad();
