/*
 * Checks the day arithmetic: numbers counted from 1990-01-01, weekdays, ISO text and month
 * lengths.
 */
#include "chart_days.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartDays, CountsDaysAndWeekdays) {
    EXPECT_EQ(DayNumber({1990, 1, 1}), 0);
    EXPECT_EQ(DayNumber({1991, 1, 1}), 365);
    EXPECT_EQ(DayNumber({2089, 12, 31}), 36524);  // 100 years, 25 of them leap years
    // The numbers sit at edges: 58 and 59 are 28 February and 1 March 1990, 790 is 1 March 1992
    // and 3711 is 29 February 2000.
    for (int number : {0, 58, 59, 364, 365, 790, 3711, 36524}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(DayNumber(DayOfNumber(number)), number);
    }
    EXPECT_EQ(kWeekdayNames[Weekday({1994, 3, 30})], std::string("Wed"));
    EXPECT_EQ(kWeekdayNames[Weekday({2000, 2, 29})], std::string("Tue"));
    EXPECT_EQ(kWeekdayNames[Weekday({2024, 12, 22})], std::string("Sun"));
    EXPECT_EQ(IsoDay({1994, 3, 5}), "1994-03-05");
    EXPECT_EQ(YearEarlier({1996, 2, 29}), (Day{1995, 2, 28}));
}

TEST(ChartDays, KnowsTheLengthOfEachMonth) {
    EXPECT_EQ(DaysIn(2, 1996), 29);
    EXPECT_EQ(DaysIn(2, 2000), 29);
    EXPECT_EQ(DaysIn(2, 1995), 28);
    EXPECT_EQ(DaysIn(4, 1994), 30);
    EXPECT_EQ(DaysIn(12, 1994), 31);
    // A month that does not exist has no days.
    EXPECT_EQ(DaysIn(13, 1994), 0);
}

}  // namespace
