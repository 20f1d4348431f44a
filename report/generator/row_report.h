// The row layout: each category a row; each day, month total and the period total a column.
#pragma once

#include "platform/types.h"

// Writes the report for ReportRequest into the ReportFile. TRUE when the ReportFile is
// complete; FALSE after a failure it has reported in a box owned by owner.
platform::BOOL WriteRowReport(platform::HWND owner);
