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

}  // namespace
}  // namespace tallimo::testing
