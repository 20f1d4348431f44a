/*
 * Tests ChildProcess against real copies of this program. The roles below run in the child and
 * report by lines or by exit code, and each test starts one and compares what arrives with what it
 * passed in. Roles that must be caught while running say a line first, so the test acts only once
 * the role has really begun.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "temporary_folder.h"
#include "test_env.h"

namespace tallimo::testing {
namespace {

// The brackets make an empty argument or a lost blank visible: "" is said as "[]".
TALLIMO_CHILD_ROLE(SaysItsArguments) {
    for (const std::string& argument : arguments) {
        ChildSays("[" + argument + "]");
    }
    ChildSays("end");
    return 0;
}

TALLIMO_CHILD_ROLE(EndsWith) {
    return std::atoi(arguments.at(0).c_str());
}

// Says where it runs and what the variable holds.
TALLIMO_CHILD_ROLE(SaysWhereItRuns) {
    ChildSays(std::filesystem::current_path().string());
    const char* value = std::getenv("TALLIMO_CHILD_TEST");
    ChildSays(value != nullptr ? value : "<unset>");
    return 0;
}

// Waits to be released, then tells whether the test had written `arguments[0]` before.
TALLIMO_CHILD_ROLE(WaitsForRelease) {
    ChildSays("waiting");
    ChildWaitsForRelease();
    return std::filesystem::exists(arguments.at(0)) ? 0 : 1;
}

TEST(ChildProcess, ArgumentsArriveAsTheyWereGiven) {
    // Blanks, tabs, quotes and trailing backslashes are what a Windows command line needs quoting
    // for, since the arguments travel there as a single string.
    const std::vector<std::string> arguments = {
        "plain",    "",   "two words", "say \"hi\"", "C:\\Program Files\\",
        "ends\\\\", "\\", "\"",        "a\tb"};
    ChildProcess child("SaysItsArguments", arguments);
    ASSERT_TRUE(child.started()) << child.failure();
    for (const std::string& argument : arguments) {
        EXPECT_TRUE(child.WaitFor("[" + argument + "]")) << argument;
    }
    EXPECT_TRUE(child.WaitFor("end"));
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_NE(child.id(), 0);
}

TEST(ChildProcess, LinesComeOneByOneInTheOrderSaid) {
    ChildProcess child("SaysItsArguments", {"first", "second"});
    EXPECT_EQ(child.NextLine(), "[first]");
    EXPECT_EQ(child.NextLine(), "[second]");
    EXPECT_EQ(child.NextLine(), "end");
    EXPECT_EQ(child.NextLine(), std::nullopt);  // its output has ended
    EXPECT_EQ(child.Wait(), 0);
}

TALLIMO_CHILD_ROLE(SaysTheBytesInHex) {
    ChildSays(HexArgument(BytesOfHexArgument(arguments.at(0))));
    // The length 6 is given because the bytes begin with a zero, at which a plain C string would
    // end.
    return BytesOfHexArgument(arguments[0]) == std::string("\0\x01 \"\xff\n", 6) ? 0 : 1;
}

TEST(ChildProcess, AnyBytesTravelAsAHexArgument) {
    const std::string bytes("\0\x01 \"\xff\n", 6);
    EXPECT_EQ(HexArgument(bytes), "00012022ff0a");
    ChildProcess child("SaysTheBytesInHex", {HexArgument(bytes)});
    EXPECT_TRUE(child.WaitFor("00012022ff0a"));
    EXPECT_EQ(child.Wait(), 0);
}

TEST(ChildProcess, TheRolesExitCodeIsTheChildsExitCode) {
    for (const int code : {0, 1, 7, 100}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(RunInChild("EndsWith", {std::to_string(code)}), code);
    }
    // A name nobody registered still starts a child, which ends with 125.
    EXPECT_EQ(RunInChild("NoSuchRole"), 125);
}

TEST(ChildProcess, RunsInTheTestsDirectoryWithItsEnvironment) {
    TemporaryFolder folder("tallimo-child");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    // Asked of the system again, so that it has the form in which the child will see the
    // directory, whatever form folder.path() has.
    const std::string inside = std::filesystem::current_path().string();
    ScopedEnvironment environment;
    environment.Set("TALLIMO_CHILD_TEST", "set by the test");
    ChildProcess child("SaysWhereItRuns");
    // The child took its directory when it was started, so the test can go back at once; the
    // variable too had to be set before the start.
    std::filesystem::current_path(before);
    ASSERT_TRUE(child.started()) << child.failure();
    EXPECT_TRUE(child.WaitFor(inside));
    EXPECT_TRUE(child.WaitFor("set by the test"));
    EXPECT_EQ(child.Wait(), 0);
}

TEST(ChildProcess, AChildWaitsUntilItIsReleased) {
    TemporaryFolder folder("tallimo-child");
    const std::string marker = (folder.path() / "released").string();
    ChildProcess child("WaitsForRelease", {marker});
    ASSERT_TRUE(child.WaitFor("waiting"));
    // The unnamed stream is closed at the end of this statement, so the file exists before the
    // release and the role returns 0.
    std::ofstream(marker) << "now";
    child.Release();
    EXPECT_EQ(child.Wait(), 0);
}

TEST(ChildProcess, AChildThatIsNotReleasedCanBeKilled) {
    TemporaryFolder folder("tallimo-child");
    ChildProcess child("WaitsForRelease", {(folder.path() / "never").string()});
    // Without this the kill could hit a child that has not reached its role yet, and the line
    // looked for below might never have been said.
    ASSERT_TRUE(child.WaitFor("waiting"));
    child.Kill();
    EXPECT_EQ(child.Wait(), kChildKilled);
    EXPECT_FALSE(child.WaitFor("waiting"));  // said once, and its output has ended
}

TEST(ChildProcess, WaitingForWhatAChildNeverSaysEndsWithIt) {
    ChildProcess child("EndsWith", {"4"});
    // Returns when the child's output ends, long before the timeout, and the exit code can still
    // be fetched afterwards.
    EXPECT_FALSE(child.WaitFor("something"));
    EXPECT_EQ(child.Wait(), 4);
}

}  // namespace
}  // namespace tallimo::testing
