// The column layout: each category a column; each day, month total and the period total a row.
#pragma once

#include "platform/types.h"

// Writes the report for ReportRequest into the ReportFile. TRUE when the ReportFile is
// complete; FALSE after a failure it has reported in a box owned by owner.
platform::BOOL WriteColumnReport(platform::HWND owner);
