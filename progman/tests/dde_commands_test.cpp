/*
 * Checks the parser that turns the text of a DDE command into a list of commands, each with a name
 * and its parameters as plain strings. The tests go from a whole installer command, through quotes
 * and blanks, to texts that give no result.
 */
#include "dde_commands.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

TEST(ProgmanCommands, TheInstallersCommandReadsAsFourKinds) {
    const auto commands = ParseDdeCommands(
        "[CreateGroup(\"Tallimo\")][ShowGroup(\"Tallimo\",1)]"
        "[AddItem(C:\\TALLIMO\\TALLO.EXE,Tallimo)][AddItem(C:\\TALLIMO\\README.TXT,Read Me)]");
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 4u);
    EXPECT_EQ((*commands)[0].name, "CreateGroup");
    EXPECT_EQ((*commands)[0].params, (std::vector<std::string>{"Tallimo"}));
    EXPECT_EQ((*commands)[1].params, (std::vector<std::string>{"Tallimo", "1"}));
    EXPECT_EQ((*commands)[2].params,
              (std::vector<std::string>{"C:\\TALLIMO\\TALLO.EXE", "Tallimo"}));
    EXPECT_EQ((*commands)[3].params,
              (std::vector<std::string>{"C:\\TALLIMO\\README.TXT", "Read Me"}));
}

TEST(ProgmanCommands, QuotesHoldCommasAndParenthesesAndBlanksAreTrimmed) {
    // The quotes keep the parentheses of C:\A(1)\X.EXE as text, while the unquoted comma splits
    // "Name, with" in two, so the first command has three parameters.
    const auto commands =
        ParseDdeCommands("  [ AddItem ( \"C:\\A(1)\\X.EXE\" , Name, with ) ]  [Reload] [Reload()]");
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ((*commands)[0].params, (std::vector<std::string>{"C:\\A(1)\\X.EXE", "Name", "with"}));
    EXPECT_TRUE((*commands)[1].params.empty());
    EXPECT_TRUE((*commands)[2].params.empty());
}

TEST(ProgmanCommands, MalformedTextIsRefused) {
    // One bad part spoils the whole text: "[A(x)] junk" begins with a well-formed command and
    // still gives nothing.
    for (const char* text : {"", "CreateGroup(X)", "[CreateGroup(X)", "[CreateGroup(X]", "[(X)]",
                             "[AddItem(\"open)]", "[AddItem(a(b))]", "[A(x)] junk"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDdeCommands(text));
    }
}

}  // namespace
}  // namespace progman
