/*
 * Groups a run of daily counts into buckets, with one row of values per requested category. Bucket
 * gets a key for each day from KeyOf, finds the slot for that key, and adds up the counts and the
 * days with data per slot; a last pass turns these into sums, averages or nullopt. Keys, labels,
 * day counters and sums grow together, so one slot index fits them all.
 */
#include "chart_figures.h"

Bucketing DefaultBucketing(int days) {
    return days <= 92 ? Bucketing::Day : days <= 731 ? Bucketing::Week : Bucketing::Month;
}

namespace {

// The bucket a day falls into, and its label; equal keys are one bucket.
int KeyOf(const Day& day, int number, Bucketing by) {
    switch (by) {
        case Bucketing::Day:
            return number;
        case Bucketing::Week:
            return number - number % 7;  // day 0, 1990-01-01, was a Monday
        case Bucketing::Month:
            // Counts months across years, so December 1993 (23927) and January 1994 (23928) get
            // different keys.
            return day.year * 12 + day.month - 1;
        case Bucketing::Weekday:
            return number % 7;
    }
    return 0;
}

std::string LabelOf(const Day& day, int key, Bucketing by) {
    switch (by) {
        case Bucketing::Day:
            return IsoDay(day);
        case Bucketing::Week:
            // A week cut by the period's start is labelled by its first day in the period.
            return IsoDay(day);
        case Bucketing::Month:
            return IsoMonth(day);
        case Bucketing::Weekday:
            return kWeekdayNames[key];
    }
    return "";
}

}  // namespace

Buckets Bucket(const std::vector<DayFigures>& days, Bucketing by,
               const std::vector<int>& categories) {
    Buckets buckets;
    buckets.values.resize(categories.size());
    std::vector<std::vector<double>> sums(categories.size());
    std::vector<int> daysWithData;
    std::vector<int> keys;
    // All seven slots exist from the start, so the order is Monday to Sunday whatever day the
    // period begins on.
    if (by == Bucketing::Weekday) {
        for (int key = 0; key < 7; ++key) {
            keys.push_back(key);
            buckets.labels.push_back(kWeekdayNames[key]);
        }
        daysWithData.assign(7, 0);
        for (auto& sum : sums) {
            sum.assign(7, 0);
        }
    }
    // Only the first day is converted and the rest are counted on from it, so the days must be
    // consecutive, with missing ones present as entries.
    int number = days.empty() ? 0 : DayNumber(days.front().day);
    for (const DayFigures& figures : days) {
        const int key = KeyOf(figures.day, number++, by);
        std::size_t slot = 0;
        if (by == Bucketing::Weekday) {
            slot = static_cast<std::size_t>(key);
        } else {
            // Comparing with the last key alone is enough because keys never go down over
            // consecutive days.
            if (keys.empty() || keys.back() != key) {
                keys.push_back(key);
                buckets.labels.push_back(LabelOf(figures.day, key, by));
                daysWithData.push_back(0);
                for (auto& sum : sums) {
                    sum.push_back(0);
                }
            }
            slot = keys.size() - 1;
        }
        // Skipped only after its slot exists, so a bucket without data keeps its label and ends as
        // nullopt.
        if (figures.missing) {
            continue;
        }
        ++daysWithData[slot];
        for (std::size_t c = 0; c < categories.size(); ++c) {
            sums[c][slot] +=
                static_cast<double>(figures.counts[static_cast<std::size_t>(categories[c])]);
        }
    }
    for (std::size_t c = 0; c < categories.size(); ++c) {
        for (std::size_t slot = 0; slot < keys.size(); ++slot) {
            if (daysWithData[slot] == 0) {
                buckets.values[c].push_back(std::nullopt);
            } else if (by == Bucketing::Weekday) {
                // Missing days don't lower the average: 30 over three Mondays with data gives 10,
                // even if a fourth is missing.
                buckets.values[c].push_back(sums[c][slot] / daysWithData[slot]);
            } else {
                buckets.values[c].push_back(sums[c][slot]);
            }
        }
    }
    return buckets;
}

std::optional<std::int64_t> Total(const std::vector<DayFigures>& days, int category) {
    std::optional<std::int64_t> total;
    for (const DayFigures& figures : days) {
        if (!figures.missing) {
            // The first day with data makes the total a number, so counts of zero give 0, not
            // nullopt.
            total = total.value_or(0) + figures.counts[static_cast<std::size_t>(category)];
        }
    }
    return total;
}
