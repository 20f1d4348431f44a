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

struct Example {
    const char* what;
    Request request;
    const char* picture;
    bool missingMonths = false;
};

class GeneratorColumnReport : public FrontDeskReport {
  protected:
    void Check(const Example& example) {
        SCOPED_TRACE(example.what);
        EXPECT_EQ(Run(example.request, true), Picture(example.picture));
        EXPECT_EQ(ReportRequest.missingMonths, example.missingMonths ? 1 : 0);
        EXPECT_TRUE(backend.messageBoxes.empty());
    }
};

const Request DailyAndPeriodTotal = {.period = P::DateRange,
                                     .firstMonth = 3,
                                     .firstDay = 30,
                                     .firstYear = 1994,
                                     .lastMonth = 4,
                                     .lastDay = 2,
                                     .lastYear = 1994,
                                     .daily = true,
                                     .periodTotal = true,
                                     .truncate = true};

Request WithFormat(Request request, ReportFormat format) {
    request.format = format;
    return request;
}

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

TEST_F(GeneratorColumnReport, WalksThePeriodAcrossYearEndsLeapDaysAndMissingMonths) {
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

TEST_F(GeneratorColumnReport, WritesWideNegativeAndWrappingCountsAndTrimsCaptions) {
    WriteSeries({"  Calls  ", "Banquets9", "Big", "Neg"});
    MonthCounts june;
    const std::int32_t day1[] = {1234567, 12345678, -123456, 2147483647};
    const std::int32_t day2[] = {-1, 0, -7, 1};
    for (int c = 0; c < 4; ++c) {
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
    const char* const rows =
        "   06/01/94→1234567→12345678→-123456→2147483647↵\n"
        "   06/02/94→     -1→      0→     -7→      1↵\n"
        "PERIOD TOTAL:→1234566→12345678→-123463→-2147483648↵\n";
    const std::string heading =
        "Statistics for 06/01/94 - 06/02/94      Series 007:  Front Desk↵\n↵\n";

    request.truncate = false;
    Check({"captions as stored", request,
           (heading + "→→  Calls→Banquets9→    Big→    Neg↵\n" + rows).c_str()});
    request.truncate = true;
    Check({"captions cut to 7", request,
           (heading + "→→  Calls→Banquet→    Big→    Neg↵\n" + rows).c_str()});
}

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

TEST_F(GeneratorColumnReport, ReadsEveryMonthFileOncePerWalk) {
    struct Case {
        const char* what;
        Request request;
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
        const long before = MonthDataOpens;
        ASSERT_FALSE(Run(c.request, true).empty());
        EXPECT_EQ(MonthDataOpens - before, c.opens);
    }
}

TEST_F(GeneratorColumnReport, ReportsAFileThatCannotBeOpenedOnce) {
    struct Case {
        const char* blocked;  // a directory of the file's name keeps it from being opened
        Request request;
    } const cases[] = {
        {"rep007.tmp", DailyAndPeriodTotal},
        {"rep007d.tmp", DailyAndPeriodTotal},
        {"rep007m.tmp",
         {.period = P::MultipleMonths,
          .firstMonth = 3,
          .firstYear = 1994,
          .lastMonth = 4,
          .lastYear = 1994,
          .daily = true,
          .monthly = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        backend.messageBoxes.clear();
        RemoveReportFiles();  // what the case before left on disk
        std::filesystem::create_directory(c.blocked);
        EXPECT_EQ(Run(c.request, true), "");
        ASSERT_EQ(backend.messageBoxes.size(), 1u);
        EXPECT_EQ(backend.messageBoxes[0].text, "System error opening temp file.");
        EXPECT_EQ(backend.messageBoxes[0].caption, "Tallimo  -  Create Report");
        EXPECT_EQ(backend.messageBoxes[0].type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        EXPECT_EQ(ReportStream, nullptr);
        EXPECT_EQ(MonthTotalsStream, nullptr);
        EXPECT_EQ(DailyFiguresStream, nullptr);
        std::filesystem::remove(c.blocked);
    }
}

TEST_F(GeneratorColumnReport, ReportsAFileThatCannotBeWrittenWhole) {
    // Each write of the run fails in turn, as on a disk that fills up there: the run that
    // meets it fails with the one message and no stream left open, whichever of the three files
    // it was writing; past the last write the report is whole.
    const Request request{.period = P::MultipleMonths,
                          .firstMonth = 3,
                          .firstYear = 1994,
                          .lastMonth = 4,
                          .lastYear = 1994,
                          .daily = true,
                          .monthly = true};
    const std::string whole = Run(request, true);
    ASSERT_FALSE(whole.empty());
    int failed = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        ASSERT_LT(nth, 10000) << "the writes never ran out";
        backend.messageBoxes.clear();
        RemoveReportFiles();
        platform::InjectFault("dos-write", nth);
        const std::string report = Run(request, true);
        platform::ClearFaults();
        if (!report.empty()) {
            EXPECT_EQ(report, whole);
            EXPECT_TRUE(backend.messageBoxes.empty());
            break;
        }
        ++failed;
        ASSERT_EQ(backend.messageBoxes.size(), 1u);
        EXPECT_EQ(backend.messageBoxes[0].text, "System error writing temp file.");
        EXPECT_EQ(backend.messageBoxes[0].type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        EXPECT_EQ(ReportStream, nullptr);
        EXPECT_EQ(MonthTotalsStream, nullptr);
        EXPECT_EQ(DailyFiguresStream, nullptr);
    }
    EXPECT_GE(failed, 3);  // a write into each of the three files at the least
}

// Anyone who can write the directory can plant a link on the scratch names, which are known;
// the report is written into files of the program's own all the same, in either layout, and the
// link's target is never written.
TEST_F(GeneratorColumnReport, ALinkPlantedOnAScratchNameLeavesItsTargetAlone) {
    TALLIMO_NEEDS_SYMLINKS();
    const Request request{.period = P::MultipleMonths,
                          .firstMonth = 3,
                          .firstYear = 1994,
                          .lastMonth = 4,
                          .lastYear = 1994,
                          .daily = true,
                          .monthly = true};
    for (const bool categoryPerColumn : {true, false}) {
        const std::string whole = Run(request, categoryPerColumn);
        ASSERT_FALSE(whole.empty());
        for (const char* name : {"rep007.tmp", "rep007d.tmp", "rep007m.tmp"}) {
            SCOPED_TRACE(testing::Message() << name << (categoryPerColumn ? " column" : " row"));
            RemoveReportFiles();
            WriteWholeFile("precious.txt", "the user's own");
            std::filesystem::create_symlink("precious.txt", name);
            std::filesystem::create_symlink("nothing-yet.txt", "REP007D.TMP");
            EXPECT_EQ(Run(request, categoryPerColumn), whole);
            EXPECT_EQ(ReadWholeFile("precious.txt"), "the user's own");
            EXPECT_FALSE(std::filesystem::exists("nothing-yet.txt"));
            EXPECT_FALSE(std::filesystem::is_symlink(name));
            std::filesystem::remove("REP007D.TMP");
        }
    }
}

}  // namespace
