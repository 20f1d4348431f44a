// What the counting program counted, as the report program reports it: a series made, chosen
// and counted over three days that end a month, then a report on them from the same directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tally_scenarios.h"

namespace tally_scenarios {
namespace {

// Counted on April 29, April 30 (with one press taken back) and May 1, 1994.
constexpr char kCounting[] =
    "date 1994-04-29\n"
    "click 151\nclick 202\ntype 301 \"7\"\ntype 302 \"Front Desk\"\n"
    "type 311 \"Calls\"\ntype 312 \"Visits\"\nclick 1\nclick 1\n"
    "click 101\nclick 101\nclick 102\n"
    "wait 43200000\n"
    "click 102\nclick 102\nclick 102\nclick 101\nclick 150\n"
    "wait 86400000\n"
    "click 101\n";

// A report of the three days with their figures and the period's total, on the clipboard only.
constexpr char kReportDays[] =
    "date 1994-05-10\n"
    "select 127 \"Series 007\"\n"
    "check 115 on\ntype 128 \"04/29/94\"\ntype 129 \"05/01/94\"\n"
    "check 116 on\ncheck 117 on\ncheck 124 on\n"
    "check 105 off\ncheck 108 on\n";

// The files of the counting program's directory, for the report program to start among.
ScenarioOptions SameDirectory(const ScenarioRun& counted) {
    ScenarioOptions options;
    for (const auto& entry : std::filesystem::directory_iterator(counted.workDirectory)) {
        const std::string name = entry.path().filename().string();
        options.files.push_back({name, counted.ReadWorkFile(name)});
    }
    return options;
}

TEST(TallyReport, TheReportShowsExactlyWhatWasCounted) {
    if (OnRealWindows()) {
        GTEST_SKIP() << "time is virtual only headless";
    }
    const ScenarioRun counted = RunTally(kCounting);
    ASSERT_EQ(counted.failure, "") << counted.Summary();
    ASSERT_EQ(counted.ErrorMessage(), "") << counted.Summary();
    ASSERT_EQ(counted.exitStatus, 0) << counted.Summary();
    ASSERT_TRUE(counted.Events("messagebox").empty()) << counted.Summary();

    struct Case {
        const char* format;
        const char* lines;
        const char* report;
    };
    const Case cases[] = {
        {"captioned", "",
         "Statistics for 04/29/94 - 05/01/94      Series 007:  Front Desk\r\n"
         "\r\n"
         "\t\t  Calls\t Visits\r\n"
         "   04/29/94\t      2\t      1\r\n"
         "   04/30/94\t      0\t      3\r\n"
         "   05/01/94\t      1\t      0\r\n"
         "PERIOD TOTAL:\t      3\t      4\r\n"},
        {"comma-separated", "check 103 on\n",
         "2,1\r\n"
         "0,3\r\n"
         "1,0\r\n"
         "3,4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const ScenarioRun report =
            RunReport(std::string(kReportDays) + c.lines + "click 1\n", SameDirectory(counted));
        ASSERT_EQ(report.failure, "") << report.Summary();
        ASSERT_EQ(report.ErrorMessage(), "") << report.Summary();
        EXPECT_EQ(report.exitStatus, 0) << report.Summary();
        EXPECT_TRUE(report.Events("messagebox").empty()) << report.Summary();
        const std::vector<JsonValue> clipboard = report.Events("clipboard");
        ASSERT_EQ(clipboard.size(), 1u) << report.Summary();
        EXPECT_EQ(clipboard[0].StringOf("data"), c.report);
    }
}

}  // namespace
}  // namespace tally_scenarios
