#include "options.h"

#include <gtest/gtest.h>

#include "command_error.h"

namespace {

const std::vector<KnownOption> kSpec =
    WithCommonOptions({{"series", true}, {"daily", false}, {"output", true}});

TEST(Options, TakesValuesFlagsAndTheShortOutput) {
    const Options options({"--series", "7", "--daily", "-o", "out.txt", "--dir=/x"}, kSpec);
    EXPECT_EQ(options.Required("series"), "7");
    EXPECT_TRUE(options.Has("daily"));
    EXPECT_EQ(options.Value("output"), "out.txt");
    EXPECT_EQ(options.Value("dir"), "/x");
    EXPECT_FALSE(options.Has("help"));
    EXPECT_EQ(Options({"-oout.svg"}, kSpec).Value("output"), "out.svg");
}

TEST(Options, RefusesWhatTheSubcommandDoesNotTake) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--colour", "red"}, {"--series"}, {"--daily=yes"}, {"7"}, {"--"}, {"-x"}};
    for (const auto& arguments : wrong) {
        SCOPED_TRACE(arguments.front());
        try {
            Options options(arguments, kSpec);
            ADD_FAILURE() << "accepted";
        } catch (const CommandError& error) {
            EXPECT_EQ(error.status(), kExitUsage);
        }
    }
}

TEST(Options, ChoicesAreCheckedAndRequiredOnesNamed) {
    const Options options({"--series", "rows"}, kSpec);
    EXPECT_EQ(options.Choice("series", {"columns", "rows"}, "columns"), "rows");
    EXPECT_EQ(options.Choice("daily", {"a"}, "fallback"), "fallback");
    EXPECT_THROW(options.Choice("series", {"columns"}, "columns"), CommandError);
    try {
        options.Required("output");
        ADD_FAILURE();
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "--output is required");
    }
}

}  // namespace
