// Program entry: the command line, the program's name and the choice of backend.
#include "program_entry.h"

#include <gtest/gtest.h>

namespace platform::entry {
namespace {

// The program's own name, argv[0], is left out, and nothing is quoted: "a b" as one argument reads
// the same as "a" and "b".
TEST(HeadlessEntry, JoinsArgumentsWithSingleBlanks) {
    struct Case {
        std::vector<std::string> argv;
        std::string line;
    };
    const Case cases[] = {
        {{"tallorep"}, ""},
        {{"tallorep", "7"}, "7"},
        {{"tallorep", "7", "/r", "/I"}, "7 /r /I"},
        {{"tallorep", "", "x"}, " x"},  // an empty argument is kept as it came
        {{"tallorep", "a b"}, "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<char*> argv;
        for (const std::string& arg : c.argv) {
            // The pointers lead into the strings of the case, which outlive the call. No closing
            // null pointer is added, so the count alone marks the end.
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        EXPECT_EQ(JoinArguments(static_cast<int>(argv.size()), argv.data()), c.line);
    }
}

// Both '/' and '\\' end a directory, and a closing ".exe" goes in either case. ".exe" alone stays,
// as cutting it would leave no name; a path that ends in a slash, or a null one, gives "program".
TEST(HeadlessEntry, NamesTheProgramByItsFileName) {
    EXPECT_EQ(ProgramNameOf("/opt/tallimo/bin/tallorep"), "tallorep");
    EXPECT_EQ(ProgramNameOf("install"), "install");
    EXPECT_EQ(ProgramNameOf("C:\\TALLIMO\\TALLOREP.EXE"), "TALLOREP");
    EXPECT_EQ(ProgramNameOf("Z:\\build\\bin\\progman.exe"), "progman");
    EXPECT_EQ(ProgramNameOf(".exe"), ".exe");
    EXPECT_EQ(ProgramNameOf("./bin/"), "program");
    EXPECT_EQ(ProgramNameOf(nullptr), "program");
}

// An option counts anywhere after argv[0], but only as a whole argument in its exact spelling.
// With both present Help wins, even when --version comes first.
TEST(HeadlessEntry, FindsTheGnuInformationOptions) {
    struct Case {
        std::vector<std::string> argv;
        InformationOption option;
    };
    const Case cases[] = {
        {{"tallorep"}, InformationOption::None},
        {{"tallorep", "/900", "/r"}, InformationOption::None},
        {{"tallorep", "--help"}, InformationOption::Help},
        {{"tallorep", "--version"}, InformationOption::Version},
        {{"tallorep", "/900", "--version"}, InformationOption::Version},
        {{"tallorep", "--version", "--help"}, InformationOption::Help},
        {{"tallorep", "-h"}, InformationOption::None},  // only the long options
        {{"tallorep", "--helper"}, InformationOption::None},
        {{"tallorep", "/--help"}, InformationOption::None},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const std::string& arg : c.argv) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        SCOPED_TRACE(JoinArguments(static_cast<int>(argv.size()), argv.data()));
        EXPECT_EQ(FindInformationOption(static_cast<int>(argv.size()), argv.data()), c.option);
    }
    EXPECT_EQ(VersionText("tallorep", "1.22"), "tallorep (Tallimo) 1.22\n");
}

// The role must be the first argument, in its exact case, with exactly the arguments it takes:
// none to keep the clipboard, one file for help. Anything else is None and stays an ordinary
// command line, and so does an empty vector, which has not even a program name.
TEST(HeadlessEntry, FindsTheLayersRolesOnlyAsTheWholeCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        PlatformRole role;
    };
    const Case cases[] = {
        {{"TALLOREP.EXE"}, PlatformRole::None},
        {{"TALLOREP.EXE", "/900"}, PlatformRole::None},
        {{"TALLOREP.EXE", "--tallimo-keep-clipboard"}, PlatformRole::KeepClipboard},
        // The role takes no argument, and is never one of the program's own.
        {{"TALLOREP.EXE", "--tallimo-keep-clipboard", "/900"}, PlatformRole::None},
        {{"TALLOREP.EXE", "/900", "--tallimo-keep-clipboard"}, PlatformRole::None},
        {{"TALLOREP.EXE", "--TALLIMO-KEEP-CLIPBOARD"}, PlatformRole::None},
        {{"TALLOREP.EXE", "--tallimo-keep-clipboard="}, PlatformRole::None},
        {{"TALLO.EXE", "--tallimo-help", "C:\\My Tallimo\\TALLO.HLP"}, PlatformRole::Help},
        // The help file is its one argument.
        {{"TALLO.EXE", "--tallimo-help"}, PlatformRole::None},
        {{"TALLO.EXE", "--tallimo-help", "A.HLP", "B.HLP"}, PlatformRole::None},
        {{"TALLO.EXE", "/900", "--tallimo-help", "A.HLP"}, PlatformRole::None},
        {{}, PlatformRole::None},
    };
    for (const Case& c : cases) {
        // Guards the cases with no argument at [1], among them the empty vector.
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "(none)");
        EXPECT_EQ(FindPlatformRole(c.arguments), c.role);
    }
}

// A backend named outright wins over the rest; without one a script means headless, and without a
// script the system's own windows are chosen. An empty string counts as unset for both.
TEST(HeadlessEntry, ChoosesTheBackend) {
    struct Case {
        const char* script;
        const char* backend;
        BackendChoice choice;
        // Rows that leave this out run as on a system whose own windows are Qt's. Even there
        // "win32" is chosen when named; the POSIX loader is what turns it down.
        BackendChoice systemWindows = BackendChoice::Qt;
    };
    const Case cases[] = {
        {"run.txt", nullptr, BackendChoice::Headless},
        {"run.txt", "headless", BackendChoice::Headless},
        {"run.txt", "qt", BackendChoice::Qt},
        {"", nullptr, BackendChoice::Qt},
        {nullptr, nullptr, BackendChoice::Qt},
        {nullptr, "qt", BackendChoice::Qt},
        // Windows: its own windows unless Qt is asked for; scripts stay headless.
        {nullptr, nullptr, BackendChoice::Win32, BackendChoice::Win32},
        {"", "", BackendChoice::Win32, BackendChoice::Win32},
        {nullptr, "qt", BackendChoice::Qt, BackendChoice::Win32},
        {"run.txt", nullptr, BackendChoice::Headless, BackendChoice::Win32},
        {"run.txt", "win32", BackendChoice::Win32, BackendChoice::Win32},
        {"run.txt", "win32", BackendChoice::Win32},
        {nullptr, "win32", BackendChoice::Win32},
    };
    for (const Case& c : cases) {
        // Null is replaced first, because a std::string cannot be made from a null pointer.
        SCOPED_TRACE(std::string(c.script ? c.script : "(unset)") + " " +
                     (c.backend ? c.backend : "(unset)"));
        EXPECT_EQ(ChooseBackend(c.script, c.backend, c.systemWindows), c.choice);
    }
}

}  // namespace
}  // namespace platform::entry
