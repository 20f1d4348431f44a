// Every shipped program answers the GNU options --help and --version without starting, and the
// question tallimo-ask-install asks ends with the status its answer stands for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_command.h"
#include "temporary_folder.h"

namespace fs = std::filesystem;

namespace {

using product_tests::CommandResult;

// Runs a command line without a display or a scenario of the caller's.
CommandResult RunCommand(const std::string& command) {
    // env takes its -u options before any NAME=value words, so a command that begins with
    // TALLIMO_SCRIPT=... still gets that value: the caller's is dropped first, then the test's own
    // is set.
    return product_tests::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u TALLIMO_SCRIPT " +
                                     command);
}

// Each name serves twice: as the file name under TALLIMO_BIN_DIR and as the name the program must
// print for itself.
const char* const kPrograms[] = {"tallorep",
                                 "install",
                                 "tally",
                                 "progman",
                                 "tallimo",
                                 "tallimo-help",
                                 "tallimo-ask-install",
                                 "transcript-clipboard"};

TEST(ProductCommands, EveryProgramAnswersHelpAndVersion) {
    for (const std::string program : kPrograms) {
        SCOPED_TRACE(program);
        const std::string path = std::string(TALLIMO_BIN_DIR) + "/" + program;
        if (!fs::exists(path)) {
            // A missing program is passed over only for these two names; for another one the
            // assertion ends the test at once, leaving the later names unchecked.
            ASSERT_TRUE(program == "tallimo-help" || program == "tallimo")
                << "only the help window and the command line need the Qt build";
            continue;
        }
        const CommandResult help = RunCommand(path + " --help");
        EXPECT_EQ(help.status, 0) << help.output;
        // With a start position of 0, rfind can match only at the very beginning, so text printed
        // ahead of the usage fails.
        EXPECT_EQ(help.output.rfind("Usage: " + program, 0), 0u) << help.output;
        EXPECT_NE(help.output.find("--version"), std::string::npos) << help.output;

        const CommandResult version = RunCommand(path + " --version");
        EXPECT_EQ(version.status, 0) << version.output;
        // The whole output is compared, so an extra line fails too.
        EXPECT_EQ(version.output, program + " (Tallimo) " TALLIMO_VERSION "\n");
    }
}

TEST(ProductCommands, TheReportProgramAnswersHelpWhereverItStands) {
    // Its own switches come first; --help still wins and nothing starts (no display here).
    const CommandResult run = RunCommand(std::string(TALLIMO_BIN_DIR) + "/tallorep /900 --help");
    EXPECT_EQ(run.status, 0) << run.output;
    // The line end is part of the prefix, which pins the complete first usage line.
    EXPECT_EQ(run.output.rfind("Usage: tallorep [/NNN] [/r] [/I] [/P]\n", 0), 0u) << run.output;
}

TEST(ProductCommands, AskingToInstallEndsWithTheAnswersStatus) {
    const tallimo::testing::TemporaryFolder folder("product-ask-install");
    // With an empty path the files below would land in the current directory.
    ASSERT_FALSE(folder.path().empty());
    const fs::path work = folder.path();
    const struct Case {
        const char* answer;
        int status;
    } cases[] = {{"Yes", 0}, {"No", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const fs::path scenario = work / "ask.txt";
        const fs::path transcript = work / "ask.jsonl";
        // The temporary stream closes at the end of this statement, so the scenario is complete on
        // disk before the program starts; the second case overwrites the first one's file.
        std::ofstream(scenario) << "answer " << c.answer << "\n";
        const CommandResult run = RunCommand(
            "TALLIMO_SCRIPT=" + scenario.string() + " TALLIMO_TRANSCRIPT=" + transcript.string() +
            " " + TALLIMO_BIN_DIR + "/tallimo-ask-install " + (work / "TALLIMO").string());
        EXPECT_EQ(run.status, c.status) << run.output;
        std::ifstream in(transcript);
        const std::string events((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        // The searched text stops ahead of the directory, which differs from run to run.
        EXPECT_NE(events.find("\"text\":\"There is no Tallimo directory at"), std::string::npos)
            << events;
        // The icon and buttons mirror MB_ICONQUESTION and MB_YESNO in the program's MessageBox
        // call, and must directly follow the text in the transcript.
        EXPECT_NE(events.find("Run the Tallimo installer now?\",\"icon\":\"question\","
                              "\"buttons\":\"yesno\""),
                  std::string::npos)
            << events;
    }
}

}  // namespace
