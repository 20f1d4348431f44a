// The Chart window of the counting program: the series in use this month by day and this year
// by month, drawn by the same chart code as `tallimo chart`. A modal window of its own, opened
// from the counting window's Chart button; Close (or Escape) ends it.
#pragma once

#include "chart.h"
#include "platform/win.h"

void OpenChartWindow(platform::HWND owner);

// The window's two charts, for the series in use and the day shown: every day of this month
// (days still to come, and a month without a file, have no data), and every month of this year
// (months to come and months without a file have none). The legend gives each total.
ChartData ThisMonthByDay();
ChartData ThisYearByMonth();
