// WinExec's rules and our own programs started by it, on either system: the words of a command
// line, and a program of ours started from the program directory with the arguments given and
// without the scenario of the program that started it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "child_process.h"
#include "desktop/desktop_exec.h"
#include "temporary_folder.h"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

TEST(DesktopExecWords, SplitsAndNamesPrograms) {
    EXPECT_EQ(SplitWords("  notepad.exe   REP001.TMP "),
              (std::vector<std::string>{"notepad.exe", "REP001.TMP"}));
    struct Case {
        const char* word;
        const char* name;
    } cases[] = {{"notepad.exe", "notepad"},
                 {"C:\\WINDOWS\\NOTEPAD.EXE", "notepad"},
                 {"PROGMAN.EXE", "progman"},
                 {"progman", "progman"},
                 {"x.com", "x"},
                 {"..\\..\\bin\\sh", "sh"},
                 {"a;b", ""},
                 {"$(reboot)", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramName(c.word), c.name) << c.word;
    }
}

// Started as "progman": notes its arguments and what it was given of the scenario in
// progman.ran beside itself.
TALLIMO_CHILD_ROLE(NotesHowItWasStarted) {
    std::string notes;
    for (const std::string& argument : arguments) {
        notes += "argument " + argument + "\n";
    }
    for (const char* name :
         {"TALLIMO_SCRIPT", "TALLIMO_TRANSCRIPT", "TALLIMO_BACKEND", "XDG_CONFIG_HOME"}) {
        const char* value = std::getenv(name);
        notes += std::string(name) + (value != nullptr ? " set\n" : " unset\n");
    }
    const fs::path beside = fs::path(tallimo::testing::TestProgramPath()).parent_path();
    std::ofstream(beside / "progman.part") << notes;
    fs::rename(beside / "progman.part", beside / "progman.ran");
    return 0;
}

TEST(DesktopExecPrograms, OurProgramStartsFromTheProgramDirectoryWithoutTheScenario) {
    tallimo::testing::TemporaryFolder folder("tallimo-exec");
    // This test program, as the program directory's progman.
    const fs::path self = tallimo::testing::TestProgramPath();
    fs::copy_file(self, folder.path() / ("progman" + self.extension().string()));
    folder.Point("XDG_CONFIG_HOME", "config");
    folder.Set("TALLIMO_SCRIPT", "scenario.txt");
    folder.Set("TALLIMO_TRANSCRIPT", "transcript.jsonl");
    folder.Set("TALLIMO_BACKEND", "win32");
    ExecOptions options;
    options.programDirectory = folder.path().generic_string();

    EXPECT_EQ(RunCommandLine("progman.exe --tallimo-child=NotesHowItWasStarted first second",
                             "C:\\TALLIMO", options),
              EXEC_STARTED);
    folder.PutBack();
    const fs::path ran = folder.path() / "progman.ran";
    for (int i = 0; i < 6000 && !fs::exists(ran); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(ran);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "argument first\nargument second\nTALLIMO_SCRIPT unset\nTALLIMO_TRANSCRIPT unset\n"
              "TALLIMO_BACKEND unset\nXDG_CONFIG_HOME set\n");
    EXPECT_EQ(RunCommandLine("tally.exe", "", options), EXEC_FILE_NOT_FOUND);  // none there
}

}  // namespace
}  // namespace platform::desktop
