// One report written by the report program's own generators, exactly as its dialog would write
// it for the same choices, but into a scratch directory of its own: the Tallimo directory is
// only read, and reports made at the same time (or a dialog's) do not meet.
#pragma once

#include <string>

#include "calendar.h"
#include "store/report_request.h"

struct ReportChoices {
    int series = 0;
    std::string seriesLine;  // the series list's line, Windows-1252
    ReportPeriod period = ReportPeriod::OneMonth;
    Day first, last;  // for the month periods, day 1 and the last day of their months
    bool daily = false, monthly = false, periodTotal = true;
    bool totalsFirst = true;
    bool columns = true;
    ReportFormat format = ReportFormat::Captioned;
    bool truncateCaptions = false;  // the answer Yes to the dialog's question on long captions
};

struct ReportResult {
    std::string bytes;
    bool missingMonths = false;  // a month of the period has no month data file
};

// Refuses (see command_error.h) when the series cannot be read or a report file cannot be
// written; the platform has then printed why.
ReportResult GenerateReport(const ReportChoices& choices);
