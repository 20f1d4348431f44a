// The installer and the real shell as two programs on Windows: the shell runs in the background,
// headless, in the installer's run directory with the same private places; the installer's
// broadcast reaches it through its published pipe, and the group becomes a folder of shortcuts
// in the run's own Start menu (below its data directory).
#include <gtest/gtest.h>
#include <objbase.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "child_process.h"
#include "read_shortcut_win32.h"
#include "run_process.h"
#include "run_scenario.h"
#include "shell_end_to_end.h"

namespace tallimo::testing {
namespace {

namespace fs = std::filesystem;

// Runs arguments[0] in the directory arguments[1] with its output into arguments[2] and the
// environment that follows; the program's exit status.
TALLIMO_CHILD_ROLE(RunsAProgram) {
    const std::vector<std::string> environment(arguments.begin() + 3, arguments.end());
    std::string failure;
    const int status = RunProcess(arguments.at(0), {}, environment, arguments.at(1), arguments[2],
                                  arguments[2] + ".errors", 120, &failure);
    if (status < 0) {
        std::fprintf(stderr, "%s\n", failure.c_str());
    }
    return status;
}

bool IsPublished(const fs::path& servers) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(servers, error)) {
        if (entry.path().extension() == ".sock") {
            return true;
        }
    }
    return false;
}

// Waits (a guard against a hung program, not a measure of its speed) until `published` says.
bool PublishedBecomes(const fs::path& servers, bool published) {
    for (int i = 0; i < 6000; ++i) {
        if (IsPublished(servers) == published) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The shell, started in the background before the installer runs, in the run's directories.
struct BackgroundShell {
    std::unique_ptr<ChildProcess> process;
    std::string runDirectory;

    void Start(const std::string& work) {
        runDirectory = fs::path(work).parent_path().generic_string();
        // Its waits pass in real time while it is published: it serves for half a minute at
        // most, and ends with its conversation.
        std::ofstream(runDirectory + "/shell-scenario.txt") << "wait 30000\n";
        std::vector<std::string> arguments = {kShell, work, runDirectory + "/shell-log.txt"};
        for (const std::string& entry : EnvironmentWith({
                 {"TALLIMO_SCRIPT", runDirectory + "/shell-scenario.txt"},
                 {"TALLIMO_TRANSCRIPT", runDirectory + "/shell-transcript.jsonl"},
                 {"TALLIMO_BACKEND", std::nullopt},
                 {"HOME", work},
                 {"XDG_CONFIG_HOME", runDirectory + "/config"},
                 {"XDG_DATA_HOME", runDirectory + "/data"},
                 {"XDG_RUNTIME_DIR", runDirectory + "/runtime"},
             })) {
            arguments.push_back(entry);
        }
        process = std::make_unique<ChildProcess>(
            "RunsAProgram", std::vector<std::string>(arguments.begin(), arguments.end()));
        EXPECT_TRUE(process->started()) << process->failure();
        EXPECT_TRUE(PublishedBecomes(runDirectory + "/runtime/tallimo/dde", true));
    }
    std::string Transcript() const {
        std::ifstream in(runDirectory + "/shell-transcript.jsonl", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

class DdeWithTheRealShell : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    void TearDown() override { CoUninitialize(); }

    // The run's Start menu holds the installer's group of four, each leading to its file.
    void ExpectTheGroup(const ScenarioRun& run) const {
        const fs::path group =
            fs::path(run.directory) / "data" / "Start Menu" / "Programs" / "Tallimo";
        EXPECT_EQ(progman::FilesIn(group),
                  (std::set<std::wstring>{L"Tallimo.lnk", L"Tallimo Report.lnk",
                                          L"Tallimo Help.lnk", L"Read Me.lnk"}));
        const auto installed = [&run](const char* file) {
            return fs::path(run.workDirectory + "/" + file).make_preferred();
        };
        const struct {
            const char* item;
            const char* file;
            const char* help;  // the help file it shows in its help window
        } items[] = {{"Tallimo", "TALLIMO/TALLO.EXE", nullptr},
                     {"Tallimo Report", "TALLIMO/TALLOREP.EXE", nullptr},
                     {"Tallimo Help", "TALLIMO/TALLO.EXE", "TALLIMO/TALLO.HLP"},
                     {"Read Me", "TALLIMO/README.TXT", nullptr}};
        for (const auto& [item, file, help] : items) {
            SCOPED_TRACE(item);
            const auto shortcut = progman::ReadShortcut(group / (std::string(item) + ".lnk"));
            ASSERT_TRUE(shortcut);
            EXPECT_EQ(fs::path(shortcut->target), installed(file));
            const std::vector<std::wstring> arguments = progman::ArgumentsOf(*shortcut);
            if (help == nullptr) {
                EXPECT_TRUE(arguments.empty());
            } else {
                ASSERT_EQ(arguments.size(), 2u);
                EXPECT_EQ(arguments[0], L"--tallimo-help");
                EXPECT_EQ(fs::path(arguments[1]), installed(help));
            }
        }
    }

    ScenarioOptions options_ = WithTheProduct();
};

TEST_F(DdeWithTheRealShell, TheInstallersGroupBecomesAStartMenuFolderOfFourShortcuts) {
    BackgroundShell shell;
    options_.prepare = [&shell](const std::string& work) { shell.Start(work); };
    const ScenarioRun run = RunScenario(kInstaller, kInstallWithTheShellRunning, options_);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    const std::vector<std::string> boxes = MessageBoxTexts(run);
    ASSERT_EQ(boxes.size(), 2u) << run.Summary();
    EXPECT_EQ(boxes[1], kCompleted) << run.Summary();
    EXPECT_FALSE(run.First("exec")) << run.Summary();  // the first broadcast was answered

    // The shell ends with its conversation, and takes its published pipe with it.
    ASSERT_TRUE(shell.process);
    EXPECT_EQ(shell.process->Wait(), 0) << shell.Transcript();
    EXPECT_FALSE(IsPublished(run.directory + "/runtime/tallimo/dde"));
    ExpectTheGroup(run);
}

// The installer starts the shell itself, as on a desktop where none runs: WinExec("progman.exe")
// starts the real one beside the installer, whose waits then pass in real time until it answers.
// That shell has no scenario and shows its real windows, so it needs a desktop: the run on the
// native windows (.win32, on an X server under Wine) has one.
TEST_F(DdeWithTheRealShell, TheInstallerStartsTheShellWhenNoneAnswers) {
    if (!OnRealWindows()) {
        GTEST_SKIP() << "the shell the installer starts shows real windows: the .win32 run has a "
                        "desktop for them";
    }
    const ScenarioRun run = RunScenario(kInstaller, kInstallStartingTheShell, options_);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    const JsonValue* exec = run.First("exec");
    ASSERT_NE(exec, nullptr) << run.Summary();
    EXPECT_EQ(exec->StringOf("command"), "progman.exe");
    const std::vector<std::string> boxes = MessageBoxTexts(run);
    ASSERT_EQ(boxes.size(), 2u) << run.Summary();
    EXPECT_EQ(boxes[1], kCompleted) << run.Summary();
    ExpectTheGroup(run);
    // The shell ends with its conversation and takes its published pipe with it.
    EXPECT_TRUE(PublishedBecomes(run.directory + "/runtime/tallimo/dde", false));
}

}  // namespace
}  // namespace tallimo::testing
