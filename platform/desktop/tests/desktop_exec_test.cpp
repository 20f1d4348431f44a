// WinExec on the desktop: the text viewer for "notepad.exe FILE", our own programs for the rest,
// never through a shell.
#include "desktop/desktop_exec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "tallimo-exec-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDir() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteScript(const std::string& path, const std::string& body) {
    // Off the test's output, so a viewer left running holds no pipe of the test runner open.
    std::ofstream(path) << "#!/bin/sh\nexec >/dev/null 2>&1\n" << body;
    chmod(path.c_str(), 0755);
}

std::string DosName(const std::string& linuxPath) {
    std::string dos = "Z:" + linuxPath;
    std::replace(dos.begin(), dos.end(), '/', '\\');
    return dos;
}

bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 300 && !fs::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(path);
}

// The viewer is set through $XDG_CONFIG_HOME/tallimo/viewer.
class DesktopExec : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            savedConfig_ = old;
        }
        setenv("XDG_CONFIG_HOME", (dir_.path() + "/config").c_str(), 1);
        fs::create_directories(dir_.path() + "/config/tallimo");
    }
    void TearDown() override {
        if (savedConfig_) {
            setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    void SetViewer(const std::string& script) {
        std::string viewer = dir_.path() + "/viewer";
        WriteScript(viewer, script);
        std::ofstream(dir_.path() + "/config/tallimo/viewer") << "# our viewer\n" << viewer << "\n";
    }

    ScratchDir dir_;
    std::optional<std::string> savedConfig_;
};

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

TEST_F(DesktopExec, ViewerSettingComesFirst) {
    SetViewer("exit 0\n");
    auto command = ViewerCommand();
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0], dir_.path() + "/viewer");
}

TEST_F(DesktopExec, NotepadReturnsOnceTheViewerHasReadTheFile) {
    // The viewer copies the file and then stays open, as a person's viewer does.
    SetViewer("cat \"$1\" > \"$1.seen\"\nsleep 30\n");
    std::string report = dir_.path() + "/rep001;$(x)`id`.tmp";  // no shell sees this name
    std::ofstream(report) << "Statistics for January\r\n";
    ExecOptions options;
    options.viewerWaitMs = 60000;
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), "", options), EXEC_STARTED);
    // It returned because the viewer read the file, long before the bound.
    EXPECT_EQ(Slurp(report + ".seen"), "Statistics for January\r\n");
    EXPECT_TRUE(fs::remove(report));  // the caller may delete it now
}

TEST_F(DesktopExec, StartedProgramsDoNotInheritTheScenario) {
    // A viewer or shell started by a scripted program must not run that program's scenario.
    SetViewer("cat \"$1\" >/dev/null\nenv > \"$1.env\"\n");
    setenv("TALLIMO_SCRIPT", "scenario.txt", 1);
    setenv("TALLIMO_TRANSCRIPT", "transcript.jsonl", 1);
    setenv("TALLIMO_BACKEND", "qt", 1);
    std::string report = dir_.path() + "/rep001.tmp";
    std::ofstream(report) << "x\r\n";
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), ""), EXEC_STARTED);
    unsetenv("TALLIMO_SCRIPT");
    unsetenv("TALLIMO_TRANSCRIPT");
    unsetenv("TALLIMO_BACKEND");
    ASSERT_TRUE(WaitForFile(report + ".env"));
    std::string environment;
    for (int i = 0; i < 100 && environment.find("XDG_CONFIG_HOME=") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        environment = Slurp(report + ".env");
    }
    EXPECT_NE(environment.find("XDG_CONFIG_HOME="), std::string::npos);  // the rest is kept
    EXPECT_EQ(environment.find("TALLIMO_SCRIPT="), std::string::npos);
    EXPECT_EQ(environment.find("TALLIMO_TRANSCRIPT="), std::string::npos);
    EXPECT_EQ(environment.find("TALLIMO_BACKEND="), std::string::npos);
}

TEST_F(DesktopExec, RelativeFileNamesAreInTheGivenDirectory) {
    SetViewer("cat \"$1\" > \"$1.seen\"\n");
    std::ofstream(dir_.path() + "/REP002.TMP") << "x";
    ExecOptions options;
    options.viewerWaitMs = 60000;
    EXPECT_EQ(RunCommandLine("NOTEPAD.EXE REP002.TMP", DosName(dir_.path()), options),
              EXEC_STARTED);
    EXPECT_EQ(Slurp(dir_.path() + "/REP002.TMP.seen"), "x");
}

TEST_F(DesktopExec, AFailingViewerEndsTheWait) {
    SetViewer("exit 3\n");
    std::string report = dir_.path() + "/rep.tmp";
    std::ofstream(report) << "x";
    ExecOptions options;
    options.viewerWaitMs = 60000;
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), "", options), EXEC_STARTED);
}

TEST_F(DesktopExec, ABoundedWaitEndsForAViewerThatNeverReads) {
    SetViewer("sleep 30\n");
    std::string report = dir_.path() + "/rep.tmp";
    std::ofstream(report) << "x";
    ExecOptions options;
    options.viewerWaitMs = 200;
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), "", options), EXEC_STARTED);
}

TEST_F(DesktopExec, MissingFilesAndUnknownProgramsAreNotStarted) {
    SetViewer("touch \"$0.ran\"\n");
    ExecOptions options;
    options.programDirectory = dir_.path();
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(dir_.path() + "/none.tmp"), "", options),
              EXEC_FILE_NOT_FOUND);
    EXPECT_EQ(RunCommandLine("tally.exe", "", options), EXEC_FILE_NOT_FOUND);
    EXPECT_EQ(RunCommandLine("sh;reboot", "", options), EXEC_PATH_NOT_FOUND);
    EXPECT_EQ(RunCommandLine("", "", options), EXEC_FILE_NOT_FOUND);
    EXPECT_FALSE(fs::exists(dir_.path() + "/viewer.ran"));
}

TEST_F(DesktopExec, ProgmanStartsFromTheProgramDirectory) {
    WriteScript(dir_.path() + "/progman", "echo \"$@\" > \"$(dirname \"$0\")/progman.ran\"\n");
    ExecOptions options;
    options.programDirectory = dir_.path();
    EXPECT_EQ(RunCommandLine("progman.exe", "C:\\TALLIMO", options), EXEC_STARTED);
    ASSERT_TRUE(WaitForFile(dir_.path() + "/progman.ran"));
}

}  // namespace
}  // namespace platform::desktop
