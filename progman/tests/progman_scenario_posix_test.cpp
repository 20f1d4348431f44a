// The shell on Linux, where its runtime directory must be private to be used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "run_scenario.h"

namespace tallimo::testing {
namespace {

const char kProgram[] = TALLIMO_BIN_DIR "/progman";

// Published, the shell's waits pass in real time (a partner may call at any moment), so how it
// ends without conversations is shown in process (progman_server_test.cpp).
TEST(ProgmanScenarioPosix, AShellThatCannotPublishItselfEndsAtOnce) {
    ScenarioOptions options;
    options.prepare = [](const std::string& work) {
        // Its directory in the runtime directory is open to others: never used.
        const std::string shared = work + "/../runtime/tallimo";
        mkdir(shared.c_str(), 0700);
        chmod(shared.c_str(), 0755);
    };
    const ScenarioRun run = RunScenario(kProgram, "wait 60000\n", options);
    EXPECT_EQ(run.exitStatus, 1) << run.Summary();
    ASSERT_FALSE(run.events.empty()) << run.Summary();
    EXPECT_EQ(run.events.back().StringOf("event"), "exit");
    EXPECT_FALSE(run.First("error")) << run.Summary();
}

}  // namespace
}  // namespace tallimo::testing
