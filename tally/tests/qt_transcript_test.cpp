// The counting program on the Qt backend, driven by real input events on real widgets, writes
// the transcript and the files of its headless run.
#include <gtest/gtest.h>

#include <string>

#include "tally_scenarios.h"

namespace tally_scenarios {
namespace {

// Counting with the mouse and the keyboard, Undo, and a new series made and chosen. Time does
// not pass: on the Qt backend it would pass for real.
constexpr char kScenario[] =
    "date 1994-04-30\n"
    "click 101\nclick 102\nclick 150\nkey tab\nkey enter\n"
    "click 151\nclick 202\ntype 302 \"Switchboard\"\ntype 311 \"Internal\"\ntype 312 \"Mail & "
    "Fax\"\n"
    "click 1\nclick 1\nclick 102\nclick 102\ndump\n";

TEST(TallyQt, TheRealWidgetsGiveTheHeadlessTranscript) {
    ScenarioOptions options;
    options.files = {{"ser007.ini", SeriesBytes("Front Desk", {"Calls", "Walk-ins", "Mail"})},
                     {"tallo.ini", Words({0, 0, 7, 0, 0, 0, 0, 0})}};
    const ScenarioRun headless = RunTally(kScenario, options);
    ASSERT_EQ(headless.ErrorMessage(), "") << headless.Summary();
    options.environment = {{"TALLIMO_BACKEND", "qt"}, {"QT_QPA_PLATFORM", "offscreen"}};
    const ScenarioRun qt = RunTally(kScenario, options);
    ASSERT_EQ(qt.failure, "") << qt.Summary();
    ASSERT_EQ(qt.ErrorMessage(), "") << qt.Summary();
    EXPECT_EQ(qt.exitStatus, headless.exitStatus);
    EXPECT_EQ(qt.transcript, headless.transcript);
    EXPECT_EQ(WorkFiles(qt), WorkFiles(headless));
    for (const std::string& name : WorkFiles(headless)) {
        EXPECT_TRUE(qt.ReadWorkFile(name) == headless.ReadWorkFile(name)) << name;
    }
    EXPECT_TRUE(headless.ReadWorkFile("s0019404.dat") == MonthBytes({{30, 1, 2}}));
}

// The digit keys reach the program from the real keyboard as from a scenario.
TEST(TallyQt, TheDigitKeysCountOnTheRealWidgets) {
    constexpr char kKeys[] = "date 1994-04-30\nkey 1\nkey 3\nkey 3\nkey backspace\nkey -\ndump\n";
    ScenarioOptions options;
    options.files = {{"ser007.ini", SeriesBytes("Front Desk", {"Calls", "Walk-ins", "Mail"})},
                     {"tallo.ini", Words({0, 0, 7, 0, 0, 0, 0, 0})}};
    const ScenarioRun headless = RunTally(kKeys, options);
    ASSERT_EQ(headless.ErrorMessage(), "") << headless.Summary();
    options.environment = {{"TALLIMO_BACKEND", "qt"}, {"QT_QPA_PLATFORM", "offscreen"}};
    const ScenarioRun qt = RunTally(kKeys, options);
    ASSERT_EQ(qt.failure, "") << qt.Summary();
    ASSERT_EQ(qt.ErrorMessage(), "") << qt.Summary();
    EXPECT_EQ(qt.transcript, headless.transcript);
    EXPECT_TRUE(qt.ReadWorkFile("s0079404.dat") == MonthBytes({{30, 0, 1}, {30, 2, 1}}));
}

}  // namespace
}  // namespace tally_scenarios
