// The month lists of the report dialog, built from the names of a series' month data files: the
// hidden sorted list 133 of MonthKeys and the two combo boxes 110 (first month) and 130 (the
// month of a one-month report, the last month otherwise), latest month first.
#pragma once

#include "dialog/report_dates.h"
#include "platform/win.h"

// The label of the month before today, computed once at initialization; every refill of the
// month lists selects it when it has data.
extern char defaultMonthLabel[MONTH_LABEL_SIZE];
void ComputeDefaultMonthLabel();

void FillMonthLists(platform::HWND dialog, const char* seriesDigits);
