/*
 * Checks how daily counts are gathered into days, weeks, months and weekdays, and how days without
 * data are treated. The tests share one maker of days whose counts are easy to add up by hand.
 */
#include "chart_figures.h"

#include <gtest/gtest.h>

namespace {

// Days from 1994-03-28 (a Monday) on, category 0 counting the day's number from 1, category 1
// always 2; the days in `missing` have no data.
std::vector<DayFigures> Days(int count, std::vector<int> missing = {}) {
    std::vector<DayFigures> days;
    for (int i = 0; i < count; ++i) {
        DayFigures figures;
        figures.day = DayOfNumber(DayNumber({1994, 3, 28}) + i);
        // Missing days carry counts too, so a sum that overlooks the flag comes out wrong.
        figures.counts[0] = i + 1;
        figures.counts[1] = 2;
        figures.missing = std::find(missing.begin(), missing.end(), i) != missing.end();
        days.push_back(figures);
    }
    return days;
}

TEST(ChartFigures, WeeksStartOnMondayAndMonthsOnTheFirst) {
    const Buckets weeks = Bucket(Days(10), Bucketing::Week, {0, 1});
    EXPECT_EQ(weeks.labels, (std::vector<std::string>{"1994-03-28", "1994-04-04"}));
    ASSERT_EQ(weeks.values.size(), 2u);
    // The first week holds 1 to 7, which is 28, and the second 8 + 9 + 10, which is 27.
    EXPECT_EQ(weeks.values[0], (std::vector<std::optional<double>>{28, 27}));
    EXPECT_EQ(weeks.values[1], (std::vector<std::optional<double>>{14, 6}));

    const Buckets months = Bucket(Days(10), Bucketing::Month, {1});
    EXPECT_EQ(months.labels, (std::vector<std::string>{"1994-03", "1994-04"}));
    // Four days fall in March and six in April, at 2 each.
    EXPECT_EQ(months.values[0], (std::vector<std::optional<double>>{8, 12}));
}

TEST(ChartFigures, MissingDaysLeaveGapsAndAreLeftOutOfAverages) {
    const Buckets days = Bucket(Days(3, {1}), Bucketing::Day, {0});
    EXPECT_EQ(days.values[0], (std::vector<std::optional<double>>{1, std::nullopt, 3}));

    // Two Mondays (days 0 and 7), the second missing; two Tuesdays (1 and 8).
    const Buckets weekdays = Bucket(Days(9, {7}), Bucketing::Weekday, {0});
    ASSERT_EQ(weekdays.labels.size(), 7u);
    EXPECT_EQ(weekdays.labels.front(), "Mon");
    EXPECT_EQ(weekdays.values[0][0], 1.0);
    // The Tuesdays count 2 and 9, whose average is 5.5.
    EXPECT_EQ(weekdays.values[0][1], 5.5);

    EXPECT_EQ(Total(Days(3, {1}), 0), 4);
    // With no data at all the total is absent, not zero.
    EXPECT_EQ(Total(Days(2, {0, 1}), 0), std::nullopt);
}

TEST(ChartFigures, DefaultBucketsGrowWithThePeriod) {
    // The pairs 92 and 93 pin the exact switch from days to weeks.
    EXPECT_EQ(DefaultBucketing(92), Bucketing::Day);
    EXPECT_EQ(DefaultBucketing(93), Bucketing::Week);
    EXPECT_EQ(DefaultBucketing(731), Bucketing::Week);
    EXPECT_EQ(DefaultBucketing(36525), Bucketing::Month);
}

}  // namespace
