// The period of an export or a chart: --from DATE --to DATE, both required.
#pragma once

#include "calendar.h"
#include "options.h"

struct DayRange {
    Day first, last;
};
// A refusal when the period ends before it begins.
DayRange TakeDayRange(const Options& options);
