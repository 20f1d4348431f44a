/*
 * Checks the row layout, which has one line per category and one column per day or total. Most
 * tests pair a request with the picture of the whole report and go through Check; two call Run
 * directly, one to take the heading line apart and one to count month file reads. Tests that need
 * other captions or counts first replace the definition or month files of series 7, which the next
 * run then reads. The other pictures rest on the counts written by the fixture, so the two must
 * change together.
 */
#include "generator/row_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "generator/tests/report_fixture.h"
#include "output/report_files.h"
#include "platform/backend.h"
#include "store/month_data.h"

namespace {

using P = ReportPeriod;
using F = ReportFormat;

class GeneratorRowReport : public FrontDeskReport {
  protected:
    void Check(const Example& example) { CheckExample(example, false); }
};

// No days are given: for whole months ApplyRequest fills them in.
const Request MarchAndApril = {.period = P::MultipleMonths,
                               .firstMonth = 3,
                               .firstYear = 1994,
                               .lastMonth = 4,
                               .lastYear = 1994,
                               .monthly = true,
                               .periodTotal = true};

// The pictures pin the cells: counts and column headings are right-aligned in 7 characters,
// captions padded to 9, and a TAB stands between cells, while the two other formats hold bare
// numbers without headings. Over the year end the period total is 12 + 7 + 21 = 40 calls, and a
// year stands above the first day shown and above January 1st. The total of a single month is
// headed by its date instead of PERIOD TOTAL.
TEST_F(GeneratorRowReport, ReproducesTheExamples) {
    const Example examples[] = {
        {"daily figures and period total over a year end, totals first",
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
         "→→ PERIOD→  1994:→  1995:→→↵\n"
         "→→  TOTAL→  12/31→  01/01→  01/02→↵\n"
         "Calls    →     40→     12→      7→     21↵\n"
         "Walk-ins →     12→      3→      0→      9↵\n"},
        {"monthly totals and period total, totals last", MarchAndApril,
         "Statistics for 03/94 - 04/94      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  Total→  Total→ PERIOD↵\n"
         "→→  03/94→  04/94→  TOTAL↵\n"
         "Calls    →    250→    267→    517↵\n"
         "Walk-ins →     61→     69→    130↵\n"},
        {"the same, comma-separated", WithFormat(MarchAndApril, F::CommaSeparated),
         "250,267,517↵\n"
         "61,69,130↵\n"},
        {"the same, tab-separated", WithFormat(MarchAndApril, F::TabSeparated),
         "250→267→517↵\n"
         "61→69→130↵\n"},
        {"one month, period total only, totals first",
         {.period = P::OneMonth,
          .firstMonth = 4,
          .firstYear = 1994,
          .lastMonth = 4,
          .lastYear = 1994,
          .periodTotal = true,
          .totalsFirst = true},
         "Statistics for 04/94      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  Total→↵\n"
         "→→  04/94→↵\n"
         "Calls    →    267↵\n"
         "Walk-ins →     69↵\n"},
    };
    for (const Example& example : examples) {
        Check(example);
    }
}

// The cell brings its own separator, so the result ends with one; zero times gives an empty
// string.
std::string Repeat(const std::string& cell, int times) {
    std::string cells;
    for (int i = 0; i < times; ++i) {
        cells += cell;
    }
    return cells;
}

// Comma-separated output has no headings or padding, so a row of 31 + 30 daily cells, two month
// totals and the period total shows nothing but the column order.
Request Everything(bool totalsFirst) {
    return {.period = P::MultipleMonths,
            .firstMonth = 3,
            .firstYear = 1994,
            .lastMonth = 4,
            .lastYear = 1994,
            .daily = true,
            .monthly = true,
            .periodTotal = true,
            .totalsFirst = totalsFirst,
            .format = F::CommaSeparated};
}

// Totals first means period, months, days; totals last means days, months, period, so the months
// stay ahead of the period only in the second case. Months without a file count as 0 and set the
// missing mark: of the twelve from 02/94 to 01/95 only March, April, December and January have
// one.
TEST_F(GeneratorRowReport, OrdersColumnsAndEndsHeadingLinesByWhatComesLast) {
    // The daily figures of March and April 1994, comma-separated.
    const std::string MarchCalls = "7," + Repeat("8,", 28) + "12,7,";
    // The 30th value carries no comma because what follows differs: the line end when totals come
    // first, a comma and the totals when they come last. March always has April behind it and
    // keeps its comma.
    const std::string AprilCalls = "0,21," + Repeat("9,", 22) + Repeat("8,", 5) + "8";
    const std::string MarchWalkIns = Repeat("2,", 29) + "3,0,";
    const std::string AprilWalkIns = "5,4," + Repeat("3,", 4) + Repeat("2,", 23) + "2";

    const Example examples[] = {
        {"daily figures last: the second heading line ends in a TAB",
         {.firstMonth = 3,
          .firstDay = 30,
          .firstYear = 1994,
          .lastMonth = 4,
          .lastDay = 2,
          .lastYear = 1994,
          .daily = true},
         "Statistics for 03/30/94 - 04/02/94      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  1994:→→→→↵\n"
         "→→  03/30→  03/31→  04/01→  04/02→↵\n"
         "Calls    →     12→      7→      0→     21↵\n"
         "Walk-ins →      3→      0→      5→      4↵\n"},
        {"everything, totals first", Everything(true),
         "517,250,267," + MarchCalls + AprilCalls + "↵\n" + "130,61,69," + MarchWalkIns +
             AprilWalkIns + "↵\n"},
        {"everything, totals last", Everything(false),
         MarchCalls + AprilCalls + ",250,267,517↵\n" + MarchWalkIns + AprilWalkIns +
             ",61,69,130↵\n"},
        {"a leap day, months missing",
         {.firstMonth = 2,
          .firstDay = 28,
          .firstYear = 1996,
          .lastMonth = 3,
          .lastDay = 1,
          .lastYear = 1996,
          .daily = true,
          .periodTotal = true},
         "Statistics for 02/28/96 - 03/01/96      Series 007:  Front Desk↵\n"
         "↵\n"
         "→→  1996:→→→ PERIOD↵\n"
         "→→  02/28→  02/29→  03/01→  TOTAL↵\n"
         "Calls    →      0→      0→      0→      0↵\n"
         "Walk-ins →      0→      0→      0→      0↵\n",
         true},
        {"months missing at both ends and in the middle",
         {.period = P::MultipleMonths,
          .firstMonth = 2,
          .firstYear = 1994,
          .lastMonth = 1,
          .lastYear = 1995,
          .monthly = true,
          .format = F::CommaSeparated},
         "0,250,267,0,0,0,0,0,0,0,42,57↵\n"
         "0,61,69,0,0,0,0,0,0,0,33,38↵\n",
         true},
    };
    for (const Example& example : examples) {
        Check(example);
    }
}

// The first heading line's cells, one per tab stop, without the two before the first column.
std::vector<std::string> FirstHeadingCells(const std::string& report) {
    // The 6 steps over the pattern itself: the end of the title line, the blank line and two TABs.
    // Only a captioned report holds it, so the request must use that format.
    std::size_t start = report.find("\r\n\r\n\t\t") + 6;
    std::string line = report.substr(start, report.find("\r\n", start) - start);
    std::vector<std::string> cells;
    std::stringstream in(line);
    // getline gives no cell after a final TAB, so a line of daily columns, each closed by a TAB,
    // yields exactly one cell per day, with blank ones as empty strings.
    for (std::string cell; std::getline(in, cell, '\t');) {
        cells.push_back(cell);
    }
    return cells;
}

TEST_F(GeneratorRowReport, MarksTheFirstDayOfEveryYearInThePeriod) {
    const std::string report = Run({.firstMonth = 12,
                                    .firstDay = 30,
                                    .firstYear = 1994,
                                    .lastMonth = 1,
                                    .lastDay = 2,
                                    .lastYear = 1996,
                                    .daily = true},
                                   false);
    const std::vector<std::string> cells = FirstHeadingCells(report);
    // A wrong count ends the test here, since the indexes below would then stand for other days.
    ASSERT_EQ(cells.size(), 2u + 365u + 2u);  // 12/30/94 ... 01/02/96
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE("day column " + std::to_string(i));
        // Index 0 is 12/30/94, index 2 is 01/01/95, and 2 + 365 = 367 is 01/01/96.
        const char* expected = i == 0 ? "  1994:" : i == 2 ? "  1995:" : i == 367 ? "  1996:" : "";
        EXPECT_EQ(cells[i], expected);
    }
}

// Captions lose their leading blanks, keep the trailing ones and are filled up to 9 characters:
// the first comes out 11 long, Big gets 6 blanks, and the one of 16 stays whole although the
// request asks for truncation.
TEST_F(GeneratorRowReport, CaptionCellsKeepTrailingBlanksAndNeverCut) {
    WriteSeries({"  Walk-ins   ", "Banquets9", "ABCDEFGHIJKLMNOP", "Big", "Neg"});
    MonthCounts june;
    const std::int32_t day1[] = {1, 2, 3, 1234567, 2147483647};
    // The period totals are 1 - 1 = 0, 1234567 + 12345678 = 13580245, and 2147483647 + 1, which
    // wraps to -2147483648 in 32 bits. Counts of more than 7 characters widen their cell instead
    // of being cut.
    const std::int32_t day2[] = {-1, 0, 3, 12345678, 1};
    for (int c = 0; c < 5; ++c) {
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
                       .periodTotal = true,
                       .truncate = true};
    Check({"captions, wide and wrapping counts", request,
           "Statistics for 06/01/94 - 06/02/94      Series 007:  Front Desk↵\n"
           "↵\n"
           "→→  1994:→→ PERIOD↵\n"
           "→→  06/01→  06/02→  TOTAL↵\n"
           "Walk-ins   →      1→     -1→      0↵\n"
           "Banquets9→      2→      0→      2↵\n"
           "ABCDEFGHIJKLMNOP→      3→      3→      6↵\n"
           "Big      →1234567→12345678→13580245↵\n"
           "Neg      →2147483647→      1→-2147483648↵\n"});
}

// Categories whose cells take different widths: the first seven digits a day, the others one.
void WriteWideAndNarrowMonths(int narrowCategories) {
    MonthCounts counts;
    for (auto& day : counts.count) {
        day[0] = 1234567;
        // Each narrow category holds its own number, so a row filled from the wrong category is
        // seen at once.
        for (int c = 1; c <= narrowCategories; ++c) {
            day[c] = c;
        }
    }
    // These replace the fixture's March and April files, the two months DailyCsv touches.
    WriteMonthData(7, 3, 1994, counts);
    WriteMonthData(7, 4, 1994, counts);
}

// Three days across a month end, 03/30, 03/31 and 04/01, so each row gathers its cells from two
// month files.
const Request DailyCsv = {.firstMonth = 3,
                          .firstDay = 30,
                          .firstYear = 1994,
                          .lastMonth = 4,
                          .lastDay = 1,
                          .lastYear = 1994,
                          .daily = true,
                          .format = F::CommaSeparated};

// The scratch files are written again from their start for every category: a row takes its own
// cells only, also after a row whose cells took more bytes.
TEST_F(GeneratorRowReport, EachRowHoldsItsOwnCellsAfterALongerRow) {
    WriteSeries({"Wide", "Narrow"});
    WriteWideAndNarrowMonths(1);
    // Bytes left over from the three cells of 7 digits would show behind the 1,1,1 of the second
    // row.
    Check({"a wide row, then a narrow one", DailyCsv,
           "1234567,1234567,1234567↵\n"
           "1,1,1↵\n"});
}

// Each scratch file is made once per report, however many category rows are written through it.
TEST_F(GeneratorRowReport, CreatesEachScratchFileOnce) {
    WriteSeries({"Wide", "One", "Two"});
    WriteWideAndNarrowMonths(2);
    // Armed after the input files are written, so that the report's own creations are counted. Two
    // succeed; with three rows, a scratch file created anew for each row would reach the third and
    // fail the report.
    platform::InjectFault("dos-create", 3);  // after the ReportFile and the day scratch file
    Check({"three rows", DailyCsv,
           "1234567,1234567,1234567↵\n"
           "1,1,1↵\n"
           "2,2,2↵\n"});
    // Disarmed so that nothing after the check runs under the fault.
    platform::ClearFaults();
}

// The headings follow from the request, so they appear with no row beneath them; the
// comma-separated format has none, which leaves its report empty.
TEST_F(GeneratorRowReport, SeriesWithoutCategoriesHasItsHeadingsOnly) {
    WriteSeries({});
    Check({"captioned", MarchAndApril,
           "Statistics for 03/94 - 04/94      Series 007:  Front Desk↵\n"
           "↵\n"
           "→→  Total→  Total→ PERIOD↵\n"
           "→→  03/94→  04/94→  TOTAL↵\n"});
    Check({"comma-separated", WithFormat(MarchAndApril, F::CommaSeparated), ""});
}

// April to December are 9 months, so two categories make 18 opens and twelve make 108, with daily,
// monthly and period figures all served by the same read. May to November have no file, yet the
// attempt to open them counts.
TEST_F(GeneratorRowReport, ReadsEveryMonthFileOncePerCategory) {
    struct Case {
        const char* what;
        std::vector<std::string> captions;
        long opens;
    } const cases[] = {
        {"two categories", {"Calls", "Walk-ins"}, 2 * 9},
        {"twelve categories", std::vector<std::string>(12, "C"), 12 * 9},
        {"no category", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSeries(c.captions);
        // The counter runs on from one report to the next, so only the difference belongs to this
        // run.
        const long before = MonthDataOpens;
        Run({.period = P::MultipleMonths,
             .firstMonth = 4,
             .firstYear = 1994,
             .lastMonth = 12,
             .lastYear = 1994,
             .daily = true,
             .monthly = true,
             .periodTotal = true},
            false);
        EXPECT_EQ(MonthDataOpens - before, c.opens);
    }
}

}  // namespace
