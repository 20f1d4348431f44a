// The Chart window on the Qt backend's real widgets: opened by a click on Chart..., closed by
// the Escape key, with the transcript of the headless run.
#include <gtest/gtest.h>

#include <string>

#include "tally_scenarios.h"

namespace tally_scenarios {
namespace {

TEST(TallyChartQt, OpensByClickAndClosesByEscapeOnTheRealWidgets) {
    constexpr char kScenario[] = "date 1994-04-02\nclick 153\ndump\nkey escape\ndump\n";
    ScenarioOptions options;
    options.files = {{"ser007.ini", SeriesBytes("Front Desk", {"Calls", "Walk-ins"})},
                     {"tallo.ini", Words({0, 0, 7, 0, 0, 0, 0, 0})},
                     {"s0079404.dat", MonthBytes({{1, 0, 4}, {2, 1, 9}})}};
    const ScenarioRun headless = RunTally(kScenario, options);
    ASSERT_EQ(headless.ErrorMessage(), "") << headless.Summary();
    options.environment = {{"TALLIMO_BACKEND", "qt"}, {"QT_QPA_PLATFORM", "offscreen"}};
    const ScenarioRun qt = RunTally(kScenario, options);
    ASSERT_EQ(qt.failure, "") << qt.Summary();
    ASSERT_EQ(qt.ErrorMessage(), "") << qt.Summary();
    EXPECT_EQ(qt.transcript, headless.transcript);

    const std::vector<JsonValue> dumps = qt.Events("dump");
    ASSERT_EQ(dumps.size(), 2u) << qt.Summary();
    auto hasChart = [](const JsonValue& dump) {
        for (const JsonValue& window : dump.Find("windows")->AsArray()) {
            if (window.StringOf("template") == "D_CHART") {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasChart(dumps[0])) << dumps[0].Write();
    EXPECT_FALSE(hasChart(dumps[1])) << dumps[1].Write();
}

}  // namespace
}  // namespace tally_scenarios
