// One report, run by the report dialog's OK command.
#pragma once

#include "platform/win.h"

// Checks the dialog's choices in a fixed order, fills ReportRequest, saves the choices, has a
// generator write the ReportFile, hands it to each chosen output and removes the report files.
// 1 after a complete run, 0 when a check or a question stopped it.
platform::BOOL RunReport(platform::HWND dialog);
