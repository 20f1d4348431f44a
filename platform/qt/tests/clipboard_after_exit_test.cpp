// A report placed on the clipboard outlives the program, on an X server without a clipboard
// manager: after Exit another program still pastes it. The test runs its own X server (Xvfb)
// and reads the clipboard with xclip, as a person's spreadsheet would paste it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "run_scenario.h"
#include "testing/statistics_files.h"

extern char** environ;

namespace tallimo::testing {
namespace {

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server of the test's own, on the first free display it finds.
class XServer {
  public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),   "-nolisten", "tcp",
                              "-screen", "0",          "800x600x24", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            display_ = ":" + number;
        }
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::optional<std::string>& display() const { return display_; }

  private:
    pid_t pid_ = 0;
    std::optional<std::string> display_;
};

std::optional<std::string> PasteOn(const std::string& display) {
    std::FILE* paste = popen(
        ("DISPLAY=" + display + " timeout 10 xclip -o -selection clipboard 2>/dev/null").c_str(),
        "r");
    if (paste == nullptr) {
        return std::nullopt;
    }
    std::string text;
    char chunk[512];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, paste)) {
        text.append(chunk, got);
    }
    if (pclose(paste) != 0) {
        return std::nullopt;
    }
    return text;
}

TEST(QtClipboardAfterExit, AnotherProgramStillPastesTheReport) {
    if (!OnPath("Xvfb") || !OnPath("xclip")) {
        GTEST_SKIP() << "needs Xvfb and xclip";
    }
    XServer server;
    ASSERT_TRUE(server.display()) << "Xvfb did not start";
    MonthCounts counts;
    for (int day = 0; day < 31; ++day) {
        counts.count[day][0] = 100 + day;
    }
    std::vector<std::string> captions = {"Orders"};
    captions.resize(12);
    ScenarioOptions options;
    options.files = {
        {SeriesDefinitionName(900), SeriesDefinitionBytes("Sample", 1, captions)},
        {MonthDataName(900, 3, 1994), MonthDataBytes(counts)},
    };
    options.environment = {{"TALLIMO_BACKEND", "qt"},
                           {"QT_QPA_PLATFORM", "xcb"},
                           {"DISPLAY", *server.display()},
                           {"WAYLAND_DISPLAY", ""}};
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep",
                                        "date 1994-04-10\n"
                                        "select 127 \"Series 900\"\n"
                                        "check 105 off\n"
                                        "check 108 on\n"
                                        "click 1\n"
                                        "click 270\n",
                                        options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    const JsonValue* copied = run.First("clipboard");
    ASSERT_NE(copied, nullptr) << run.Summary();
    std::string expected = copied->StringOf("data");
    for (std::size_t at = expected.find("\r\n"); at != std::string::npos;
         at = expected.find("\r\n", at)) {
        expected.erase(at, 1);
    }
    // The program has ended; the clipboard still holds its report.
    std::optional<std::string> pasted = PasteOn(*server.display());
    ASSERT_TRUE(pasted) << "nothing on the clipboard after the program ended";
    EXPECT_EQ(*pasted, expected);
}

}  // namespace
}  // namespace tallimo::testing
