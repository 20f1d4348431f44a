// The daily counts of a period, read with the report program's own month reader, so that an
// export or a chart shows the figures a report would. Several series are summed day by day.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calendar.h"
#include "store/series_definition.h"

struct DayFigures {
    Day day;
    bool missing = false;  // no series has a month data file for this day's month
    std::array<std::int64_t, MAX_CATEGORIES> counts{};
};

// One entry per day from `first` to `last`, both included (first not after last).
std::vector<DayFigures> ReadDailyFigures(const std::vector<int>& series, const Day& first,
                                         const Day& last);

// The months (day 1) that have a month data file of the series in the current directory, in
// calendar order, each once whatever the letter case of its file's name.
std::vector<Day> MonthsWithData(int series);
