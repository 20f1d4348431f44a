// The daily counts of a period, read with the report program's own month reader, so that an
// export or a chart shows the figures a report would. Several series are summed day by day.
#pragma once

#include <vector>

#include "chart_figures.h"

// One entry per day from `first` to `last`, both included (first not after last).
std::vector<DayFigures> ReadDailyFigures(const std::vector<int>& series, const Day& first,
                                         const Day& last);

// The months (day 1) that have a month data file of the series in the current directory, in
// calendar order, each once whatever the letter case of its file's name.
std::vector<Day> MonthsWithData(int series);
