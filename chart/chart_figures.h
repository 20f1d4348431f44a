// The figures of a chart: daily counts put into buckets of a day, a week (from Monday), a month
// or a day of the week (the average of the days with data), for `tallimo chart` and the
// counting program's Chart window alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart_days.h"

constexpr int kChartCategories = 12;  // the counting program's twelve buttons

struct DayFigures {
    Day day;
    bool missing = false;  // there is no month data file for this day's month (or no data yet)
    std::array<std::int64_t, kChartCategories> counts{};
};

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
