/*
 * Checks the exact text that BuildGroupCommand returns for a target directory: one string of
 * bracketed commands that creates and shows a group and then adds four items. The whole string is
 * compared once, for the default target; the other tests search it for single items, with a long
 * path and with a path that holds parentheses.
 */
#include "group_command.h"

#include <gtest/gtest.h>

namespace install {
namespace {

TEST(InstallGroupCommand, ForTheDefaultTarget) {
    EXPECT_EQ(BuildGroupCommand("C:\\TALLIMO"),
              "[CreateGroup(\"Tallimo\")][ShowGroup(\"Tallimo\",1)]"
              "[AddItem(C:\\TALLIMO\\TALLO.EXE,Tallimo)]"
              "[AddItem(C:\\TALLIMO\\TALLOREP.EXE,Tallimo Report)]"
              "[AddItem(C:\\TALLIMO\\TALLO.HLP,Tallimo Help)]"
              "[AddItem(C:\\TALLIMO\\README.TXT,Read Me)]");
}

TEST(InstallGroupCommand, ALongTargetAppearsInAllFourItems) {
    const std::string target = "D:\\ABCDEFGH\\IJKLMNOP\\QRSTUVWX\\YZ012";  // 35 characters
    ASSERT_EQ(target.size(), 35u);
    const std::string command = BuildGroupCommand(target);
    for (const char* item : {"TALLO.EXE,Tallimo)", "TALLOREP.EXE,Tallimo Report)",
                             "TALLO.HLP,Tallimo Help)", "README.TXT,Read Me)"}) {
        SCOPED_TRACE(item);
        EXPECT_NE(command.find("[AddItem(" + target + "\\" + item + "]"), std::string::npos);
    }
}

TEST(InstallGroupCommand, APathWithParenthesesIsQuoted) {
    const std::string command = BuildGroupCommand("C:\\TALLY(1)");
    // The quotes enclose the directory and the file name together, and the item's title after the
    // comma stays bare.
    EXPECT_NE(command.find("[AddItem(\"C:\\TALLY(1)\\TALLO.EXE\",Tallimo)]"), std::string::npos);
    EXPECT_NE(command.find("[AddItem(\"C:\\TALLY(1)\\README.TXT\",Read Me)]"), std::string::npos);
}

}  // namespace
}  // namespace install
