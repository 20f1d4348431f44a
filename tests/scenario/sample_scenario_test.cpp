// The sample program driven through its scenarios: the layer end to end.
#include <gtest/gtest.h>

#include "run_scenario.h"

namespace tallimo::testing {
namespace {

ScenarioRun RunSample(const std::string& scenario, const ScenarioOptions& options = {}) {
    return RunScenario(TALLIMO_SAMPLE_PROGRAM, scenario, options);
}

TEST(ScenarioSample, TypesAndChoosesThenShowsTheChoices) {
    ScenarioRun run = RunSample(
        "check 102 on\n"
        "check 112 on\n"
        "select 120 Mar\n"
        "type 130 \"Zoë\"\n"
        "click 1\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    std::vector<JsonValue> texts = run.Events("text");
    ASSERT_FALSE(texts.empty()) << run.Summary();
    EXPECT_EQ(texts.back().StringOf("window"), "SAMPLE");
    EXPECT_EQ(texts.back().NumberOf("id"), 140);
    EXPECT_EQ(texts.back().StringOf("text"), "Hello, Zo\xEB: weekly, table, March");
    EXPECT_TRUE(run.First("end")) << run.Summary();
    EXPECT_EQ(run.events.back().StringOf("event"), "exit");
    EXPECT_EQ(run.events.back().NumberOf("code"), 0);
}

}  // namespace
}  // namespace tallimo::testing
