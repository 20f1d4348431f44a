/*
 * Checks the parsing of a subcommand's options against a table of known ones, and the choice of
 * the default Tallimo directory. Mistakes must surface as a CommandError with the usage status,
 * which the main program turns into a message and exit status.
 */
#include "options.h"

#include <gtest/gtest.h>

#include "command_error.h"
#include "tallimo_directory.h"
#include "test_env.h"

namespace {

// The flag beside each name says whether the option takes a value. "dir" and "help", used below,
// come from WithCommonOptions.
const std::vector<KnownOption> kKnown =
    WithCommonOptions({{"series", true}, {"daily", false}, {"output", true}});

// A value may follow as the next word, after "=", or directly after the short -o.
TEST(Options, TakesValuesFlagsAndTheShortOutput) {
    const Options options({"--series", "7", "--daily", "-o", "out.txt", "--dir=/x"}, kKnown);
    EXPECT_EQ(options.Required("series"), "7");
    EXPECT_TRUE(options.Has("daily"));
    EXPECT_EQ(options.Value("output"), "out.txt");
    EXPECT_EQ(options.Value("dir"), "/x");
    EXPECT_FALSE(options.Has("help"));
    EXPECT_EQ(Options({"-oout.svg"}, kKnown).Value("output"), "out.svg");
}

TEST(Options, RefusesWhatTheSubcommandDoesNotTake) {
    // In order: an unknown option, a missing value, a value given to a flag, a bare word, a lone
    // "--" and an unknown short option.
    const std::vector<std::vector<std::string>> wrong = {
        {"--colour", "red"}, {"--series"}, {"--daily=yes"}, {"7"}, {"--"}, {"-x"}};
    for (const auto& arguments : wrong) {
        SCOPED_TRACE(arguments.front());
        try {
            Options options(arguments, kKnown);
            ADD_FAILURE() << "accepted";
        } catch (const CommandError& error) {
            EXPECT_EQ(error.status(), kExitUsage);
        }
    }
}

TEST(Options, ChoicesAreCheckedAndRequiredOnesNamed) {
    const Options options({"--series", "rows"}, kKnown);
    EXPECT_EQ(options.Choice("series", {"columns", "rows"}, "columns"), "rows");
    // The fallback is returned unchecked when the option is absent: it is not among the choices
    // here.
    EXPECT_EQ(options.Choice("daily", {"a"}, "fallback"), "fallback");
    EXPECT_THROW(options.Choice("series", {"columns"}, "columns"), CommandError);
    try {
        options.Required("output");
        ADD_FAILURE();
    } catch (const CommandError& error) {
        // The text carries no program name, since main puts that in front.
        EXPECT_STREQ(error.what(), "--output is required");
    }
}

TEST(TallimoDirectory, IsTallimoDirElseTallimoInTheHome) {
    tallimo::testing::ScopedEnvironment environment;
    environment.Set("HOME", "/home/desk");
    environment.Set("TALLIMO_DIR", "/srv/counts");
    EXPECT_EQ(DefaultTallimoDirectory(), "/srv/counts");
    // Set but empty must give the same result as unset, tested next.
    environment.Set("TALLIMO_DIR", "");
    EXPECT_EQ(DefaultTallimoDirectory(), "/home/desk/TALLIMO");
    environment.Unset("TALLIMO_DIR");
    EXPECT_EQ(DefaultTallimoDirectory(), "/home/desk/TALLIMO");
}

}  // namespace
