// The figures of a chart: daily counts put into buckets of a day, a week (from Monday), a month
// or a day of the week (the average of the days with data).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "daily_figures.h"

enum class Bucketing { Day, Week, Month, Weekday };

struct Buckets {
    std::vector<std::string> labels;
    // values[category][bucket]; nullopt where no day of the bucket has data.
    std::vector<std::vector<std::optional<double>>> values;
};

// Day up to 92 days, week up to two years, month beyond.
Bucketing DefaultBucketing(int days);
Buckets Bucket(const std::vector<DayFigures>& days, Bucketing by,
               const std::vector<int>& categories);
// The sum of a category over the days with data; nullopt when no day has data.
std::optional<std::int64_t> Total(const std::vector<DayFigures>& days, int category);
