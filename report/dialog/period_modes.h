// The report dialog's three period modes: which date controls each one shows.
#pragma once

#include "platform/win.h"
#include "store/report_request.h"

// Sets ReportRequest.period and shows the date controls of that mode. Switching keeps the month
// lists' selections and the typed dates.
void ShowPeriodMode(platform::HWND dialog, ReportPeriod period);
