// The shell as a program on the headless backend: nobody talks to it here, so it shows how it
// starts and ends.
#include <gtest/gtest.h>

#include "run_scenario.h"

namespace tallimo::testing {
namespace {

const char kProgram[] = TALLIMO_BIN_DIR "/progman";

TEST(ProgmanScenario, ASecondCopyEndsAtOnce) {
    const ScenarioRun run = RunScenario(kProgram, "another-copy\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    EXPECT_FALSE(run.First("messagebox"));
    EXPECT_EQ(run.events.back().StringOf("event"), "exit");
}

TEST(ProgmanScenario, AShellWithoutConversationsEndsAfterAMinute) {
    const ScenarioRun run = RunScenario(kProgram, "wait 59999\ndump\nwait 1\ndump\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    EXPECT_TRUE(run.First("dump")) << run.Summary();
    EXPECT_EQ(run.Events("dump").size(), 1u) << run.Summary();  // ended before the second
    EXPECT_TRUE(run.First("unrun")) << run.Summary();
    EXPECT_FALSE(run.First("error")) << run.Summary();
}

}  // namespace
}  // namespace tallimo::testing
