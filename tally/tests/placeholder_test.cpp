// The counting program's stand-in: one information box, then it ends and leaves no files.
#include "placeholder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run_scenario.h"

namespace {

using tallimo::testing::RunScenario;

// Runs the program TALLY_PROGRAM once per case and judges it from outside, by its logged events,
// its exit status and its work directory. The same checks follow each run, so the box, the exit
// code and the empty directory must not depend on the arguments or on another copy.
struct Case {
    const char* name;
    const char* scenario;
    std::vector<std::string> arguments;
};

const Case kCases[] = {
    {"answered OK", "answer OK\n", {}},
    {"with arguments and another copy running", "another-copy\nanswer OK\n", {"/900", "/r"}},
};

TEST(ProductPlaceholder, SaysItIsNotPartOfThisReleaseAndEndsWithoutWriting) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto run = RunScenario(TALLY_PROGRAM, c.scenario, {.arguments = c.arguments});
        ASSERT_EQ(run.failure, "") << run.Summary();
        ASSERT_EQ(run.exitStatus, 0) << run.Summary();
        EXPECT_EQ(run.ErrorMessage(), "") << run.Summary();

        const auto boxes = run.Events("messagebox");
        ASSERT_EQ(boxes.size(), 1u) << run.Summary();
        EXPECT_EQ(boxes[0].StringOf("caption"), tally::kPlaceholderCaption);
        EXPECT_EQ(boxes[0].StringOf("text"), tally::kPlaceholderText);
        EXPECT_EQ(boxes[0].StringOf("icon"), "information");
        EXPECT_EQ(boxes[0].StringOf("buttons"), "ok");
        // The box must report its owner, and as null. The assertion stops a missing field before
        // the next line dereferences it.
        ASSERT_NE(boxes[0].Find("owner"), nullptr);
        EXPECT_TRUE(boxes[0].Find("owner")->IsNull());

        // The logged exit code is checked besides the process status; -1 stands in if the event
        // has no code.
        const auto* exit = run.First("exit");
        ASSERT_NE(exit, nullptr) << run.Summary();
        EXPECT_EQ(exit->NumberOf("code", -1), 0);

        // It counts nothing, so it leaves no tallo.ini and no statistics files behind.
        EXPECT_TRUE(std::filesystem::is_empty(run.workDirectory)) << run.Summary();
    }
}

}  // namespace
