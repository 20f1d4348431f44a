// The installer and the real shell as two programs: the shell runs in the background, headless,
// in the installer's run directory with the same private XDG directories; the installer's
// broadcast reaches it through its published socket, and the group becomes desktop files that
// desktop-file-validate accepts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "run_scenario.h"
#include "shell_end_to_end.h"

namespace tallimo::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts a program with the environment given and its output into `log`; its process id, or -1.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::string& directory, const std::string& log) {
    std::vector<std::string> args = argv, env = environment;
    std::vector<char*> argp, envp;
    for (std::string& a : args) {
        argp.push_back(a.data());
    }
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    argp.push_back(nullptr);
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
            chdir(directory.c_str()) != 0) {
            _exit(127);
        }
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// The exit status once the process has ended, or -1 (killed after `timeoutMs`).
int WaitFor(pid_t pid, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

bool HasSocket(const fs::path& directory) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".sock") {
            return true;
        }
    }
    return false;
}

// The shell, started in the background before the installer runs, in the run's directories.
struct BackgroundShell {
    pid_t pid = -1;
    std::string runDirectory;

    ~BackgroundShell() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    void Start(const std::string& work) {
        runDirectory = fs::path(work).parent_path().string();
        // Its waits pass in real time while it is published: it serves for half a minute at
        // most, and ends with its conversation.
        std::ofstream(runDirectory + "/shell-scenario.txt") << "wait 30000\n";
        const std::vector<std::string> environment = {
            "TALLIMO_SCRIPT=" + runDirectory + "/shell-scenario.txt",
            "TALLIMO_TRANSCRIPT=" + runDirectory + "/shell-transcript.jsonl",
            "HOME=" + work,
            "XDG_CONFIG_HOME=" + runDirectory + "/config",
            "XDG_DATA_HOME=" + runDirectory + "/data",
            "XDG_RUNTIME_DIR=" + runDirectory + "/runtime",
            "PATH=/usr/bin:/bin",
        };
        pid = tallimo::testing::Start({kShell}, environment, work, runDirectory + "/shell-log.txt");
        const fs::path servers = runDirectory + "/runtime/tallimo/dde";
        for (int i = 0; i < 500 && !HasSocket(servers); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::string Transcript() const { return ReadText(runDirectory + "/shell-transcript.jsonl"); }
};

// desktop-file-validate's errors and warnings on a file ("" when it accepts the file). Its hints
// are left out: the entries' one category is the group's own, on purpose, so that they show in
// the group's folder of the menu and nowhere else, and the tool hints that it is no main one.
std::string Validate(const fs::path& file) {
    const std::string log = file.string() + ".validate";
    const pid_t pid = Start({"/usr/bin/desktop-file-validate", file.string()},
                            {"PATH=/usr/bin:/bin"}, file.parent_path().string(), log);
    const int status = WaitFor(pid, 20000);
    std::istringstream lines(ReadText(log));
    fs::remove(log);
    std::string complaints;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(": hint: ") == std::string::npos) {
            complaints += line + "\n";
        }
    }
    if (status != 0) {
        complaints += "exit status " + std::to_string(status);
    }
    return complaints;
}

TEST(DdeWithTheRealShell, TheInstallersGroupBecomesAValidMenuFolderWithFourEntries) {
    if (access("/usr/bin/desktop-file-validate", X_OK) != 0) {
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    }
    BackgroundShell shell;
    ScenarioOptions options = WithTheProduct();
    options.prepare = [&shell](const std::string& work) { shell.Start(work); };
    const ScenarioRun run = RunScenario(kInstaller, kInstallWithTheShellRunning, options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    const std::vector<std::string> boxes = MessageBoxTexts(run);
    ASSERT_EQ(boxes.size(), 2u) << run.Summary();
    EXPECT_EQ(boxes[1], kCompleted) << run.Summary();
    EXPECT_FALSE(run.First("exec")) << run.Summary();  // the first broadcast was answered

    // The shell ends with its conversation, and takes its socket with it.
    EXPECT_EQ(WaitFor(shell.pid, 10000), 0) << shell.Transcript();
    shell.pid = -1;
    EXPECT_FALSE(HasSocket(run.directory + "/runtime/tallimo/dde"));

    const fs::path data = run.directory + "/data";
    const std::string menu =
        ReadText(run.directory + "/config/menus/applications-merged/tallimo-tallimo.menu");
    EXPECT_NE(menu.find("<Name>Tallimo</Name>"), std::string::npos) << menu;
    const fs::path directoryFile = data / "desktop-directories" / "tallimo-tallimo.directory";
    ASSERT_TRUE(fs::exists(directoryFile));
    EXPECT_EQ(Validate(directoryFile), "");

    const struct Entry {
        const char* file;
        const char* name;
        std::string exec;
    } entries[] = {
        // The installed programs themselves run (the installer made them executable).
        {"tallimo-tallimo--tallimo.desktop", "Tallimo", run.workDirectory + "/TALLIMO/TALLO.EXE"},
        {"tallimo-tallimo--tallimo-report.desktop", "Tallimo Report",
         run.workDirectory + "/TALLIMO/TALLOREP.EXE"},
        {"tallimo-tallimo--tallimo-help.desktop", "Tallimo Help",
         std::string(TALLIMO_BIN_DIR) + "/tallimo-help " + run.workDirectory +
             "/TALLIMO/TALLO.HLP"},
        {"tallimo-tallimo--read-me.desktop", "Read Me",
         "xdg-open " + run.workDirectory + "/TALLIMO/README.TXT"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.file);
        const fs::path file = data / "applications" / entry.file;
        const std::string text = ReadText(file);
        EXPECT_NE(menu.find(std::string("<Filename>") + entry.file + "</Filename>"),
                  std::string::npos);
        EXPECT_NE(text.find(std::string("\nName=") + entry.name + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nExec=" + entry.exec + "\n"), std::string::npos) << text;
        EXPECT_EQ(Validate(file), "");
    }
}

// The installer starts the shell itself, as on a desktop where none runs: WinExec("progman.exe")
// starts the real one beside the installer, whose waits then pass in real time until it answers.
TEST(DdeWithTheRealShell, TheInstallerStartsTheShellWhenNoneAnswers) {
    const ScenarioRun run = RunScenario(kInstaller, kInstallStartingTheShell, WithTheProduct());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    const JsonValue* exec = run.First("exec");
    ASSERT_NE(exec, nullptr) << run.Summary();
    EXPECT_EQ(exec->StringOf("command"), "progman.exe");
    const std::vector<std::string> boxes = MessageBoxTexts(run);
    ASSERT_EQ(boxes.size(), 2u) << run.Summary();
    EXPECT_EQ(boxes[1], kCompleted) << run.Summary();

    const fs::path data = run.directory + "/data";
    for (const char* file :
         {"tallimo-tallimo--tallimo.desktop", "tallimo-tallimo--tallimo-report.desktop",
          "tallimo-tallimo--tallimo-help.desktop", "tallimo-tallimo--read-me.desktop"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(fs::exists(data / "applications" / file));
    }
    // The shell ends with its conversation and takes its socket with it.
    const fs::path servers = run.directory + "/runtime/tallimo/dde";
    for (int i = 0; i < 500 && HasSocket(servers); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(HasSocket(servers));
}

}  // namespace
}  // namespace tallimo::testing
