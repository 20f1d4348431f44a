/*
 * Runs whole reports in the layout that gives a category a column and a day, month or total a
 * line, and compares the complete text with the expected one. The tests start from the series and
 * month counts of FrontDeskReport; two of them write their own series over it first. All but the
 * last go through Check, which the last replaces with Run so that it can count month file opens.
 * In the expected texts → stands for a TAB and ↵ for the carriage return before the line feed.
 */
#include "generator/column_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "generator/tests/report_fixture.h"
#include "output/report_files.h"
#include "platform/backend.h"
#include "store/month_data.h"
#include "test_env.h"

namespace {

using P = ReportPeriod;
using F = ReportFormat;

class GeneratorColumnReport : public FrontDeskReport {
  protected:
    // True selects the column layout, the same flag that Run takes below.
    void Check(const Example& example) { CheckExample(example, true); }
};

// The totals can be checked by hand: the four days give 12+7+0+21 = 40 and 3+0+5+4 = 12, the two
// months 250+267 = 517 and 61+69 = 130. Comma- and tab-separated reports hold the same numbers in
// the same order, but no heading, captions or padding. For a single month the period total is
// labelled "04/94 Total:" instead of "PERIOD TOTAL:".
TEST_F(GeneratorColumnReport, ReproducesTheExamples) {
    const Example examples[] = {
        {"daily figures and period total, totals last, captions cut", DailyAndPeriodTotal,
         "Statistics for 03/30/94 - 04/02/94      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  Calls→Walk-in↵\n"
         "   03/30/94→     12→      3↵\n"
         "   03/31/94→      7→      0↵\n"
         "   04/01/94→      0→      5↵\n"
         "   04/02/94→     21→      4↵\n"
         "PERIOD TOTAL:→     40→     12↵\n"},
        {"the same, comma-separated", WithFormat(DailyAndPeriodTotal, F::CommaSeparated),
         "12,3↵\n"
         "7,0↵\n"
         "0,5↵\n"
         "21,4↵\n"
         "40,12↵\n"},
        {"the same, tab-separated", WithFormat(DailyAndPeriodTotal, F::TabSeparated),
         "12→3↵\n"
         "7→0↵\n"
         "0→5↵\n"
         "21→4↵\n"
         "40→12↵\n"},
        {"monthly totals and period total, totals first",
         {.period = P::MultipleMonths,
          .firstMonth = 3,
          .firstYear = 1994,
          .lastMonth = 4,
          .lastYear = 1994,
          .monthly = true,
          .periodTotal = true,
          .totalsFirst = true},
         "Statistics for 03/94 - 04/94      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  Calls→Walk-ins↵\n"
         "PERIOD TOTAL:→    517→    130↵\n"
         "03/94 Total:→    250→     61↵\n"
         "04/94 Total:→    267→     69↵\n"},
        {"the same, comma-separated",
         {.period = P::MultipleMonths,
          .firstMonth = 3,
          .firstYear = 1994,
          .lastMonth = 4,
          .lastYear = 1994,
          .monthly = true,
          .periodTotal = true,
          .totalsFirst = true,
          .format = F::CommaSeparated},
         "517,130↵\n"
         "250,61↵\n"
         "267,69↵\n"},
        {"one month, period total only",
         {.period = P::OneMonth,
          .firstMonth = 4,
          .firstYear = 1994,
          .lastMonth = 4,
          .lastYear = 1994,
          .periodTotal = true},
         "Statistics for 04/94      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  Calls→Walk-ins↵\n"
         "04/94 Total:→    267→     69↵\n"},
    };
    for (const Example& example : examples) {
        Check(example);
    }
}

// The period must step from 12/31/94 straight to 01/01/95, and February must end on day 29 in 1996
// but on day 28 in 1995, so 02/28 to 03/01 gives three lines in one year and two in the other.
TEST_F(GeneratorColumnReport, WalksThePeriodAcrossYearEndsLeapDaysAndMissingMonths) {
    // A month without data still gets its line, filled with zeros, and adds nothing to the total:
    // April to December 1994 prints 309 = 267+42 first, then nine month lines, seven of them zero.
    // The April example must stop after 30 lines; these add up to the 267 and 69 that the monthly
    // reports show for that month.
    const Example examples[] = {
        {"daily figures with totals first, over a year end",
         {.firstMonth = 12,
          .firstDay = 31,
          .firstYear = 1994,
          .lastMonth = 1,
          .lastDay = 2,
          .lastYear = 1995,
          .daily = true,
          .periodTotal = true,
          .totalsFirst = true},
         "Statistics for 12/31/94 - 01/02/95      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  Calls→Walk-ins↵\n"
         "PERIOD TOTAL:→     40→     12↵\n"
         "   12/31/94→     12→      3↵\n"
         "   01/01/95→      7→      0↵\n"
         "   01/02/95→     21→      9↵\n"},
        {"a leap day",
         {.firstMonth = 2,
          .firstDay = 28,
          .firstYear = 1996,
          .lastMonth = 3,
          .lastDay = 1,
          .lastYear = 1996,
          .daily = true},
         "Statistics for 02/28/96 - 03/01/96      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  Calls→Walk-ins↵\n"
         "   02/28/96→      0→      0↵\n"
         "   02/29/96→      0→      0↵\n"
         "   03/01/96→      0→      0↵\n",
         true},
        {"no leap day in 1995",
         {.firstMonth = 2,
          .firstDay = 28,
          .firstYear = 1995,
          .lastMonth = 3,
          .lastDay = 1,
          .lastYear = 1995,
          .daily = true,
          .format = F::CommaSeparated},
         "0,0↵\n"
         "0,0↵\n",
         true},
        {"months missing at both ends, month and period totals last",
         {.period = P::MultipleMonths,
          .firstMonth = 11,
          .firstYear = 1994,
          .lastMonth = 2,
          .lastYear = 1995,
          .monthly = true,
          .periodTotal = true},
         "Statistics for 11/94 - 02/95      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  Calls→Walk-ins↵\n"
         "11/94 Total:→      0→      0↵\n"
         "12/94 Total:→     42→     33↵\n"
         "01/95 Total:→     57→     38↵\n"
         "02/95 Total:→      0→      0↵\n"
         "PERIOD TOTAL:→     99→     71↵\n",
         true},
        {"months missing in the middle, totals first",
         {.period = P::MultipleMonths,
          .firstMonth = 4,
          .firstYear = 1994,
          .lastMonth = 12,
          .lastYear = 1994,
          .monthly = true,
          .periodTotal = true,
          .totalsFirst = true,
          .format = F::TabSeparated},
         "309→102↵\n"
         "267→69↵\n"
         "0→0↵\n"
         "0→0↵\n"
         "0→0↵\n"
         "0→0↵\n"
         "0→0↵\n"
         "0→0↵\n"
         "0→0↵\n"
         "42→33↵\n",
         true},
        {"day 31 of April is never read",
         {.period = P::OneMonth,
          .firstMonth = 4,
          .firstYear = 1994,
          .lastMonth = 4,
          .lastYear = 1994,
          .daily = true,
          .format = F::CommaSeparated},
         "0,5↵\n21,4↵\n9,3↵\n9,3↵\n9,3↵\n9,3↵\n9,2↵\n9,2↵\n9,2↵\n9,2↵\n"
         "9,2↵\n9,2↵\n9,2↵\n9,2↵\n9,2↵\n9,2↵\n9,2↵\n9,2↵\n9,2↵\n9,2↵\n"
         "9,2↵\n9,2↵\n9,2↵\n9,2↵\n8,2↵\n8,2↵\n8,2↵\n8,2↵\n8,2↵\n8,2↵\n"},
    };
    for (const Example& example : examples) {
        Check(example);
    }
}

// Seven characters is a minimum for a number and not a limit: wider values are written whole and
// push the rest of the line along. Captions lose their surrounding blanks before they are padded
// on the left to the same width.
TEST_F(GeneratorColumnReport, WritesWideNegativeAndWrappingCountsAndTrimsCaptions) {
    WriteSeries({"  Calls  ", "Banquets9", "Big", "Neg"});
    MonthCounts june;
    const std::int32_t day1[] = {1234567, 12345678, -123456, 2147483647};
    const std::int32_t day2[] = {-1, 0, -7, 1};
    for (int c = 0; c < 4; ++c) {
        // The first index is the day less one, the second the category, as in MonthData.
        june.count[0][c] = day1[c];
        june.count[1][c] = day2[c];
    }
    WriteMonthData(7, 6, 1994, june);
    Request request = {.firstMonth = 6,
                       .firstDay = 1,
                       .firstYear = 1994,
                       .lastMonth = 6,
                       .lastDay = 2,
                       .lastYear = 1994,
                       .daily = true,
                       .periodTotal = true};
    // The totals show both signs and the wrap: 1234567-1 = 1234566, -123456-7 = -123463, and
    // 2147483647+1 becomes -2147483648, because sums keep 32 bits.
    const char* const rows =
        "   06/01/94→1234567→12345678→-123456→2147483647↵\n"
        "   06/02/94→     -1→      0→     -7→      1↵\n"
        "PERIOD TOTAL:→1234566→12345678→-123463→-2147483648↵\n";
    const std::string heading =
        "Statistics for 06/01/94 - 06/02/94      Series 007:  Front Desk↵\n↵\n";

    // Without the cut, the nine characters of "Banquets9" stay whole. This case also proves the
    // trimming, since an untrimmed "  Calls  " would show its two trailing blanks before the TAB.
    request.truncate = false;
    // The joined string is a temporary that lives until the end of this statement, so the pointer
    // from c_str() holds for the whole of Check but not beyond it.
    Check({"captions as stored", request,
           (heading + "→→  Calls→Banquets9→    Big→    Neg↵\n" + rows).c_str()});
    request.truncate = true;
    Check({"captions cut to 7", request,
           (heading + "→→  Calls→Banquet→    Big→    Neg↵\n" + rows).c_str()});
}

// With no categories there are no cells, yet the lines of the period remain: captioned ones keep
// their label and its TAB, and the comma-separated report is five bare line ends, four days and
// the total.
TEST_F(GeneratorColumnReport, SeriesWithoutCategoriesStillEndsEveryLine) {
    WriteSeries({});
    Check({"captioned", DailyAndPeriodTotal,
           "Statistics for 03/30/94 - 04/02/94      Series 007:  Front Desk↵\n"
           "↵\n"
           "→→↵\n"
           "   03/30/94→↵\n"
           "   03/31/94→↵\n"
           "   04/01/94→↵\n"
           "   04/02/94→↵\n"
           "PERIOD TOTAL:→↵\n"});
    Check(
        {"comma-separated", WithFormat(DailyAndPeriodTotal, F::CommaSeparated), "↵\n↵\n↵\n↵\n↵\n"});
}

// Guards the cost of a walk: a month is opened once, however many of its days or categories the
// report needs.
TEST_F(GeneratorColumnReport, ReadsEveryMonthFileOncePerWalk) {
    struct Case {
        const char* what;
        Request request;
        // Expected opens equal the calendar months touched: 12/31/94 to 01/01/97 is 1+12+12+1 =
        // 26. The nine for April to December include the months that have no data.
        long opens;
    } const cases[] = {
        {"four days over two months", DailyAndPeriodTotal, 2},
        {"nine months with totals only",
         {.period = P::MultipleMonths,
          .firstMonth = 4,
          .firstYear = 1994,
          .lastMonth = 12,
          .lastYear = 1994,
          .monthly = true,
          .periodTotal = true},
         9},
        {"three years of daily figures",
         {.firstMonth = 12,
          .firstDay = 31,
          .firstYear = 1994,
          .lastMonth = 1,
          .lastDay = 1,
          .lastYear = 1997,
          .daily = true},
         26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs on from case to case, so only the difference belongs to this run.
        const long before = MonthDataOpens;
        // Run returns an empty text when the report fails; stopping here keeps the count of a
        // broken run from being judged.
        ASSERT_FALSE(Run(c.request, true).empty());
        EXPECT_EQ(MonthDataOpens - before, c.opens);
    }
}

}  // namespace
