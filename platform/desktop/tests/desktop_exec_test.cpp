// WinExec on the desktop: the text viewer for "notepad.exe FILE", our own programs for the rest,
// never through a shell.
#include "desktop/desktop_exec.h"

#include <gtest/gtest.h>
#include <signal.h>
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
#include <utility>
#include <vector>

#include "temporary_folder.h"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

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

// A stand-in for our viewer: it copies the file it is given to `seen`, whole or not at all.
void WriteCopyingViewer(const std::string& path, const std::string& seen) {
    WriteScript(path, "/bin/cat \"$1\" > '" + seen + ".part'\n/bin/mv '" + seen + ".part' '" +
                          seen + "'\n");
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

// The viewer is set through $XDG_CONFIG_HOME/tallimo/viewer; its copies go to the test's own
// $XDG_CACHE_HOME.
class DesktopExec : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        folder_.Point("XDG_CONFIG_HOME", "config");
        folder_.Point("XDG_CACHE_HOME", "cache");
        fs::create_directories(dir_ + "/config/tallimo");
    }
    void SetViewer(const std::string& script) {
        std::string viewer = dir_ + "/viewer";
        WriteScript(viewer, script);
        std::ofstream(dir_ + "/config/tallimo/viewer") << "# our viewer\n" << viewer << "\n";
    }
    std::string CopyDirectory() const { return dir_ + "/cache/tallimo/viewer"; }
    std::vector<std::string> Copies() const {
        std::vector<std::string> names;
        if (fs::exists(CopyDirectory())) {
            for (const auto& entry : fs::directory_iterator(CopyDirectory())) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    tallimo::testing::TemporaryFolder folder_{"tallimo-exec"};
    const std::string dir_ = folder_.path().string();
};

TEST_F(DesktopExec, ViewerSettingComesFirst) {
    SetViewer("exit 0\n");
    auto command = ViewerCommand();
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0], dir_ + "/viewer");
}

TEST_F(DesktopExec, TheViewerReadsAPrivateCopySoNotepadNeedNotWait) {
    // The viewer reads only once the test lets it, after the call has returned and the report
    // file is gone; then it stays open, as a person's viewer does.
    const std::string go = dir_ + "/go";
    SetViewer("while [ ! -e '" + go + "' ]; do sleep 0.02; done\n" + "cat \"$1\" > '" + dir_ +
              "/seen'\n" + "echo \"$$ $1\" > '" + dir_ + "/viewer.ran'\n" + "exec sleep 30\n");
    std::string report = dir_ + "/rep001;$(x)`id`.tmp";  // no shell sees this name
    std::ofstream(report) << "Statistics for January\r\n";
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), ""), EXEC_STARTED);
    EXPECT_TRUE(fs::remove(report));  // the caller may delete it at once
    std::ofstream(go) << "";
    ASSERT_TRUE(WaitForFile(dir_ + "/viewer.ran"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Slurp(dir_ + "/seen"), "Statistics for January\r\n");
    std::istringstream ran(Slurp(dir_ + "/viewer.ran"));
    pid_t viewer = 0;
    std::string copy;
    ran >> viewer >> copy;
    EXPECT_EQ(fs::path(copy).parent_path().parent_path(), fs::path(CopyDirectory()));
    EXPECT_EQ(fs::path(copy).filename(), fs::path(report).filename());  // the report's own name
    struct stat info {};
    ASSERT_EQ(stat(copy.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    struct stat directory {};
    ASSERT_EQ(stat(CopyDirectory().c_str(), &directory), 0);
    EXPECT_EQ(directory.st_mode & 0077, 0u);

    // Once the viewer has ended, the copy goes with the next call.
    ASSERT_GT(viewer, 0);
    kill(viewer, SIGTERM);
    for (int i = 0; i < 300 && fs::exists(copy); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        RunCommandLine("", "");
    }
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(fs::path(copy).parent_path()));
}

TEST_F(DesktopExec, CopiesLeftByProgramsThatEndedGoAtTheNextStart) {
    fs::create_directories(CopyDirectory());
    fs::permissions(CopyDirectory(), fs::perms::owner_all, fs::perm_options::replace);
    pid_t ended = fork();
    if (ended == 0) {
        _exit(0);
    }
    waitpid(ended, nullptr, 0);
    const std::string left = std::to_string(ended) + "-1";
    const std::string running = std::to_string(getppid()) + "-1";
    for (const std::string& place : {left, running}) {
        fs::create_directories(CopyDirectory() + "/" + place);
        std::ofstream(CopyDirectory() + "/" + place + "/rep001.tmp") << "x";
    }
    std::ofstream(CopyDirectory() + "/not-a-copy") << "x";
    SetViewer("exit 0\n");
    std::string report = dir_ + "/rep003.tmp";
    std::ofstream(report) << "x";
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), ""), EXEC_STARTED);
    std::vector<std::string> copies = Copies();
    EXPECT_EQ(std::count(copies.begin(), copies.end(), left), 0);
    EXPECT_EQ(std::count(copies.begin(), copies.end(), running), 1);
    EXPECT_EQ(std::count(copies.begin(), copies.end(), "not-a-copy"), 1);
}

// Without any viewer to start, our own (tallimo-view, beside the program) gets the copy.
TEST_F(DesktopExec, WithoutAnyViewerOurOwnShowsTheFile) {
    struct Case {
        const char* name;
        bool setting;  // a viewer setting naming a program that is not there
    } cases[] = {{"no setting, no $VISUAL, no xdg-open", false},
                 {"a setting that names nothing", true}};
    const std::string seen = dir_ + "/seen";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.Unset("VISUAL");
        folder_.Set("PATH", dir_ + "/empty");
        fs::remove(dir_ + "/config/tallimo/viewer");
        fs::remove(seen);
        if (c.setting) {
            std::ofstream(dir_ + "/config/tallimo/viewer") << dir_ << "/none\n";
        }
        fs::create_directories(dir_ + "/programs");
        WriteCopyingViewer(dir_ + "/programs/tallimo-view", seen);
        std::string report = dir_ + "/rep001.tmp";
        std::ofstream(report) << "Statistics\r\n";
        ExecOptions options;
        options.programDirectory = dir_ + "/programs";
        options.installedDirectory = dir_ + "/empty";
        EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), "", options), EXEC_STARTED);
        ASSERT_TRUE(WaitForFile(seen));
        EXPECT_EQ(Slurp(seen), "Statistics\r\n");
        // Not even ours: nothing is started, and WinExec says so.
        fs::remove(dir_ + "/programs/tallimo-view");
        EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), "", options),
                  EXEC_FILE_NOT_FOUND);
    }
}

// A copy of the program in a Tallimo directory has no viewer beside it: ours is taken from where
// the programs were installed.
TEST_F(DesktopExec, ACopyOfTheProgramFindsOurViewerWhereItWasInstalled) {
    folder_.Unset("VISUAL");
    folder_.Set("PATH", dir_ + "/empty");
    const std::string seen = dir_ + "/seen";
    fs::create_directories(dir_ + "/installed");
    fs::create_directories(dir_ + "/tallimo");
    WriteCopyingViewer(dir_ + "/installed/tallimo-view", seen);
    std::string report = dir_ + "/tallimo/rep001.tmp";
    std::ofstream(report) << "Statistics\r\n";
    ExecOptions options;
    options.programDirectory = dir_ + "/tallimo";
    options.installedDirectory = dir_ + "/installed";
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), "", options), EXEC_STARTED);
    ASSERT_TRUE(WaitForFile(seen));
    EXPECT_EQ(Slurp(seen), "Statistics\r\n");
}

// A desktop opener that finds nothing to show text with fails at once: its copy goes to our
// viewer, which the caller's event loop asks for now and then, without waiting.
TEST_F(DesktopExec, AViewerThatFailsAtOnceLeavesTheReportToOurs) {
    SetViewer("exit 3\n");
    const std::string seen = dir_ + "/seen";
    fs::create_directories(dir_ + "/programs");
    WriteCopyingViewer(dir_ + "/programs/tallimo-view", seen);
    std::string report = dir_ + "/rep001.tmp";
    std::ofstream(report) << "Statistics\r\n";
    ExecOptions options;
    options.programDirectory = dir_ + "/programs";
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), "", options), EXEC_STARTED);
    EXPECT_TRUE(fs::remove(report));
    for (int i = 0; i < 250 && !fs::exists(seen); ++i) {
        RescueFailedViewers(options);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WaitForFile(seen));
    EXPECT_EQ(Slurp(seen), "Statistics\r\n");
}

TEST_F(DesktopExec, StartedProgramsDoNotInheritTheScenario) {
    // A viewer or shell started by a scripted program must not run that program's scenario.
    const std::string seen = dir_ + "/viewer.env";
    SetViewer("env > '" + seen + ".part'\nmv '" + seen + ".part' '" + seen + "'\n");
    folder_.Set("TALLIMO_SCRIPT", "scenario.txt");
    folder_.Set("TALLIMO_TRANSCRIPT", "transcript.jsonl");
    folder_.Set("TALLIMO_BACKEND", "qt");
    std::string report = dir_ + "/rep001.tmp";
    std::ofstream(report) << "x\r\n";
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(report), ""), EXEC_STARTED);
    folder_.Unset("TALLIMO_SCRIPT");
    folder_.Unset("TALLIMO_TRANSCRIPT");
    folder_.Unset("TALLIMO_BACKEND");
    ASSERT_TRUE(WaitForFile(seen));
    std::string environment = Slurp(seen);
    EXPECT_NE(environment.find("XDG_CONFIG_HOME="), std::string::npos);  // the rest is kept
    EXPECT_EQ(environment.find("TALLIMO_SCRIPT="), std::string::npos);
    EXPECT_EQ(environment.find("TALLIMO_TRANSCRIPT="), std::string::npos);
    EXPECT_EQ(environment.find("TALLIMO_BACKEND="), std::string::npos);
}

TEST_F(DesktopExec, RelativeFileNamesAreInTheGivenDirectory) {
    const std::string seen = dir_ + "/seen";
    SetViewer("cat \"$1\" > '" + seen + ".part'\nmv '" + seen + ".part' '" + seen + "'\n");
    std::ofstream(dir_ + "/REP002.TMP") << "x";
    EXPECT_EQ(RunCommandLine("NOTEPAD.EXE REP002.TMP", DosName(dir_)), EXEC_STARTED);
    ASSERT_TRUE(WaitForFile(seen));
    EXPECT_EQ(Slurp(seen), "x");
}

TEST_F(DesktopExec, MissingFilesAndUnknownProgramsAreNotStarted) {
    SetViewer("touch \"$0.ran\"\n");
    ExecOptions options;
    options.programDirectory = dir_;
    EXPECT_EQ(RunCommandLine("notepad.exe " + DosName(dir_ + "/none.tmp"), "", options),
              EXEC_FILE_NOT_FOUND);
    EXPECT_EQ(RunCommandLine("tally.exe", "", options), EXEC_FILE_NOT_FOUND);
    EXPECT_EQ(RunCommandLine("sh;reboot", "", options), EXEC_PATH_NOT_FOUND);
    EXPECT_EQ(RunCommandLine("", "", options), EXEC_FILE_NOT_FOUND);
    EXPECT_FALSE(fs::exists(dir_ + "/viewer.ran"));
}

TEST_F(DesktopExec, ProgmanStartsFromTheProgramDirectory) {
    WriteScript(dir_ + "/progman", "echo \"$@\" > \"$(dirname \"$0\")/progman.ran\"\n");
    ExecOptions options;
    options.programDirectory = dir_;
    EXPECT_EQ(RunCommandLine("progman.exe", "C:\\TALLIMO", options), EXEC_STARTED);
    ASSERT_TRUE(WaitForFile(dir_ + "/progman.ran"));
}

}  // namespace
}  // namespace platform::desktop
