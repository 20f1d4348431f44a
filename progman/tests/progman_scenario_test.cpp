// The shell as a program on the headless backend: nobody talks to it here, so it shows how it
// starts and ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

// Started by hand: it shows no window, so one line on standard error says what it is and that
// it ends by itself (after a minute without a conversation: see progman_server_test). A script
// cannot close a program without a window, so the run ends on that scenario error.
TEST(ProgmanScenario, StartedByHandItSaysWhatItIsInOneLine) {
    if (OnRealWindows()) {
        GTEST_SKIP() << "the real windows wait for a window of the shell to close, and it has none";
    }
    const ScenarioRun run = RunScenario(kProgram, "");
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
        << run.Summary();
    EXPECT_NE(run.standardError.find("program-group shell"), std::string::npos) << run.Summary();
    EXPECT_NE(run.standardError.find("ends by itself"), std::string::npos) << run.Summary();
}

}  // namespace
}  // namespace tallimo::testing
