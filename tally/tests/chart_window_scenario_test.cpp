// The counting program's Chart window through a scenario: opened from the counting window's
// Chart button, its two pictures shown, closed again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tally_scenarios.h"

namespace tally_scenarios {
namespace {

TEST(ChartWindowScenario, OpensFromTheCountingWindowAndCloses) {
    ScenarioOptions options;
    // The third word of tallo.ini, at offset 4, puts series 7 in use; with the date below, its
    // month file is s0079404.dat, holding 3 counts of "Calls" on day 2.
    options.files = {{"ser007.ini", SeriesBytes("Front Desk", {"Calls", "Walk-ins"})},
                     {"tallo.ini", Words({0, 0, 7, 0, 0, 0, 0, 0})},
                     {"s0079404.dat", MonthBytes({{2, 0, 3}})}};
    // The first dump is taken with the chart open, the second after the click on 2 has closed it,
    // so the order of these lines decides what dumps[0] and dumps[1] show.
    const ScenarioRun run = RunTally("date 1994-04-02\nclick 153\ndump\nclick 2\ndump\n", options);
    ASSERT_EQ(run.failure, "") << run.Summary();
    EXPECT_EQ(run.ErrorMessage(), "") << run.Summary();
    EXPECT_EQ(run.exitStatus, 0) << run.Summary();
    const std::vector<JsonValue> dumps = run.Events("dump");
    // Stops the test here on a wrong number, since both dumps are indexed below.
    ASSERT_EQ(dumps.size(), 2u) << run.Summary();
    // Counts the chart windows instead of looking for one, so a chart opened twice fails too.
    auto chartWindows = [](const JsonValue& dump) {
        int found = 0;
        for (const JsonValue& window : dump.Find("windows")->AsArray()) {
            if (window.StringOf("template") != "D_CHART") {
                continue;
            }
            ++found;
            EXPECT_EQ(window.StringOf("title"), "Tallimo  -  Chart");
            for (const JsonValue& control : window.Find("controls")->AsArray()) {
                EXPECT_TRUE(control.Find("visible")->AsBool()) << control.Write();
            }
        }
        return found;
    };
    EXPECT_EQ(chartWindows(dumps[0]), 1) << dumps[0].Write();
    EXPECT_EQ(chartWindows(dumps[1]), 0);
    EXPECT_TRUE(run.Events("messagebox").empty()) << run.Summary();
}

}  // namespace
}  // namespace tally_scenarios
