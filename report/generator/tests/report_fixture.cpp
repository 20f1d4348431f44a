/*
 * Prepares series 7 with its definition and four month files, runs a report generator on it and
 * compares the bytes written with a picture. CheckExample hands the request to Run, which makes
 * the file names, loads the definition, copies the request into the global ReportRequest and calls
 * the row or the column generator. ReportRequest outlives a single run, so ApplyRequest sets the
 * period, the choices and the missing-month marks anew each time, while the series title is set
 * once, by the constructor.
 */
#include "generator/tests/report_fixture.h"

#include <cstdio>

#include "generator/column_report.h"
#include "generator/row_report.h"
#include "output/report_files.h"
#include "store/series_definition.h"

namespace {

// Fills the days of a month other than the ones the examples show with the same count, so that
// the month totals come out as the examples have them. Categories the series does not use and
// days the month does not have hold counts that must never appear in a report.
MonthCounts FrontDeskMonth(int days, int calls, int walkIns) {
    MonthCounts month;
    for (int d = 0; d < 31; ++d) {
        // April's index 30 holds 999999, so a generator reading one day too many would turn its
        // 267 calls into 1000266.
        month.count[d][0] = d < days ? calls : 999999;
        month.count[d][1] = d < days ? walkIns : 999999;
        for (int c = 2; c < 12; ++c) {
            month.count[d][c] = 555;
        }
    }
    return month;
}

void WriteFrontDeskMonths() {
    // March 1994: 250 calls and 61 walk-ins; the 30th 12 and 3, the 31st 7 and 0.
    MonthCounts march = FrontDeskMonth(31, 8, 2);
    // Index 0 is the 1st. Calls come to 7 + 28 * 8 + 12 + 7 = 250 and walk-ins to 29 * 2 + 3 + 0 =
    // 61; changing one day changes totals that the pictures spell out.
    march.count[0][0] = 7;
    march.count[29][0] = 12, march.count[29][1] = 3;
    march.count[30][0] = 7, march.count[30][1] = 0;
    WriteMonthData(7, 3, 1994, march);

    // April 1994: 267 calls and 69 walk-ins; the 1st 0 and 5, the 2nd 21 and 4.
    MonthCounts april = FrontDeskMonth(30, 8, 2);
    // The 3rd to the 24th: 22 days of 9 and the 6 left at 8 give 246 calls, and the 21 of the 2nd
    // makes 267. Walk-ins are 5 + 4 + 4 * 3 + 24 * 2 = 69.
    for (int d = 2; d < 24; ++d) {
        april.count[d][0] = 9;
    }
    for (int d = 2; d < 6; ++d) {
        april.count[d][1] = 3;
    }
    april.count[0][0] = 0, april.count[0][1] = 5;
    april.count[1][0] = 21, april.count[1][1] = 4;
    WriteMonthData(7, 4, 1994, april);

    // December 31st 1994: 12 and 3; January 1st 1995: 7 and 0; January 2nd: 21 and 9.
    MonthCounts december = FrontDeskMonth(31, 1, 1);
    // December comes to 30 + 12 = 42 calls and 30 + 3 = 33 walk-ins, January below to 29 + 7 + 21
    // = 57 and 29 + 0 + 9 = 38.
    december.count[30][0] = 12, december.count[30][1] = 3;
    WriteMonthData(7, 12, 1994, december);
    MonthCounts january = FrontDeskMonth(31, 1, 1);
    january.count[0][0] = 7, january.count[0][1] = 0;
    january.count[1][0] = 21, january.count[1][1] = 9;
    WriteMonthData(7, 1, 1995, january);
}

}  // namespace

std::string Picture(const std::string& picture) {
    std::string bytes;
    for (std::size_t i = 0; i < picture.size();) {
        // Both signs take three bytes in UTF-8, hence the length compared and the step of 3.
        if (picture.compare(i, 3, "→") == 0) {
            bytes += '\t';
            i += 3;
        } else if (picture.compare(i, 3, "↵") == 0) {
            bytes += "\r\n";
            i += 3;
            // Only a line feed straight after the sign is dropped; one standing elsewhere is
            // copied like other text.
            if (i < picture.size() && picture[i] == '\n') {
                ++i;
            }
        } else {
            bytes += picture[i++];
        }
    }
    return bytes;
}

const Request DailyAndPeriodTotal = {.period = ReportPeriod::DateRange,
                                     .firstMonth = 3,
                                     .firstDay = 30,
                                     .firstYear = 1994,
                                     .lastMonth = 4,
                                     .lastDay = 2,
                                     .lastYear = 1994,
                                     .daily = true,
                                     .periodTotal = true,
                                     .truncate = true};

// The request is taken by value, so a shared constant passed in keeps its own format.
Request WithFormat(Request request, ReportFormat format) {
    request.format = format;
    return request;
}

void ApplyRequest(const Request& q, bool categoryPerColumn) {
    REPORTREQUEST& r = ReportRequest;
    r.period = q.period;
    r.firstMonth = static_cast<std::int16_t>(q.firstMonth);
    r.firstYear = static_cast<std::int16_t>(q.firstYear);
    r.lastMonth = static_cast<std::int16_t>(q.lastMonth);
    r.lastYear = static_cast<std::int16_t>(q.lastYear);
    // Requests for whole months may leave the days at their defaults of 30 and 2: they become the
    // 1st and the last day of the last month, the 30th for April 1994.
    const bool wholeMonths = q.period != ReportPeriod::DateRange;
    r.firstDay = static_cast<std::int16_t>(wholeMonths ? 1 : q.firstDay);
    r.lastDay =
        static_cast<std::int16_t>(wholeMonths ? DaysInMonth(q.lastMonth, q.lastYear) : q.lastDay);
    r.includeDaily = q.daily;
    r.includePeriodTotal = q.periodTotal;
    r.includeMonthlyTotals = q.monthly && q.period == ReportPeriod::MultipleMonths;
    r.totalsFirst = q.totalsFirst;
    r.categoryPerColumn = categoryPerColumn;
    r.format = q.format;
    r.separator = q.format == ReportFormat::CommaSeparated ? ',' : '\t';
    r.truncateCaptions = q.truncate;
    r.missingMonths = 0;
    r.missingMonthsAccepted = 0;
    std::snprintf(r.reportHeading, sizeof r.reportHeading, "Statistics for ");
}

// The scratch directory and the backend are members, so they exist before this body writes files,
// and the destructor's body removes the report files before they go.
FrontDeskReport::FrontDeskReport() {
    WriteSeriesDefinition(7, "Front Desk", {"Calls", "Walk-ins"});
    WriteFrontDeskMonths();
    SelectSeries(7);
    std::snprintf(ReportRequest.seriesTitle, sizeof ReportRequest.seriesTitle,
                  "Series 007:  Front Desk");
}

FrontDeskReport::~FrontDeskReport() {
    RemoveReportFiles();
}

// Replaces the definition only: month files and title stay, and the next Run loads the new
// captions.
void FrontDeskReport::WriteSeries(const std::vector<std::string>& captions) {
    WriteSeriesDefinition(7, "Front Desk", captions);
}

void FrontDeskReport::CheckExample(const Example& example, bool categoryPerColumn) {
    SCOPED_TRACE(example.what);
    EXPECT_EQ(Run(example.request, categoryPerColumn), Picture(example.picture));
    // The mark is 1 however many months lack a file.
    EXPECT_EQ(ReportRequest.missingMonths, example.missingMonths ? 1 : 0);
    EXPECT_TRUE(backend.messageBoxes.empty());
}

std::string FrontDeskReport::Run(const Request& request, bool categoryPerColumn) {
    MakeReportFileNames();
    if (!LoadSeriesDefinition(nullptr)) {
        ADD_FAILURE() << "the series definition could not be read";
        return "";
    }
    ApplyRequest(request, categoryPerColumn);
    const platform::BOOL done =
        categoryPerColumn ? WriteColumnReport(nullptr) : WriteRowReport(nullptr);
    if (!done) {
        return "";
    }
    // The generator must have closed its streams by now, so that the file read below is complete.
    EXPECT_EQ(ReportStream, nullptr);
    EXPECT_EQ(MonthTotalsStream, nullptr);
    EXPECT_EQ(DailyFiguresStream, nullptr);
    return ReadWholeFile(ReportFileNames.reportFile);
}
