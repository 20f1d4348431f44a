// The series of the report examples: series 7, "Series 007:  Front Desk", with the categories
// Calls and Walk-ins, and month files for 03/94, 04/94, 12/94 and 01/95. Tests describe the
// expected report as a picture: "→" for a TAB, "↵" for CR LF (a line break after it is only
// there to be read).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/report_request.h"
#include "testing/recording_backend.h"
#include "testing/scratch_directory.h"
#include "testing/statistics_files.h"

std::string Picture(const std::string& picture);

// A report request by its parts; dates as month/day/year with four-digit years.
struct Request {
    ReportPeriod period = ReportPeriod::DateRange;
    int firstMonth = 3, firstDay = 30, firstYear = 1994;
    int lastMonth = 4, lastDay = 2, lastYear = 1994;
    bool daily = false, monthly = false, periodTotal = false, totalsFirst = false;
    ReportFormat format = ReportFormat::Captioned;
    bool truncate = false;
};

// March 30th to April 2nd 1994: the daily figures and the period total, captions cut.
extern const Request DailyAndPeriodTotal;

// The same request in another format.
Request WithFormat(Request request, ReportFormat format);

// A report of the examples: what it shows, its request, the report's picture, and whether the
// run found months without a file.
struct Example {
    const char* what;
    Request request;
    std::string picture;
    bool missingMonths = false;
};

// Fills ReportRequest the way the run sequence does before it calls a generator.
void ApplyRequest(const Request& request, bool categoryPerColumn);

class FrontDeskReport : public ::testing::Test {
  protected:
    FrontDeskReport();
    ~FrontDeskReport() override;

    // The definition and month files of another series 7 (no month files written).
    void WriteSeries(const std::vector<std::string>& captions);
    // Runs the layout; the report's bytes, "" when the generator failed.
    std::string Run(const Request& request, bool categoryPerColumn);
    // Runs the layout on the example's request: the report is its picture, made without a box.
    void CheckExample(const Example& example, bool categoryPerColumn);

    ScratchDirectory directory;
    RecordingBackend backend;
};
