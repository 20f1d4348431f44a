// Typed dates in the real report window, with real keys (xdotool) on an X server of the test's
// own: Tab into a filled date selects it, so typing replaces it; after a refused date the
// refused field has the focus with its text selected, so the correction is typed straight over
// it. What was typed shows in the report's heading on the clipboard.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "real_desktop_run.h"
#include "temporary_folder.h"
#include "words.h"

extern char** environ;

namespace tallimo::testing {
namespace {

namespace fs = std::filesystem;

class ReportWindow {
  public:
    explicit ReportWindow(const XServer& server) : server_(server) {
        fs::create_directories(directory_ + "/runtime");
        fs::permissions(directory_ + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
        for (const auto& [name, bytes] : SeriesNineHundredOfMarch1994()) {
            Write(name, bytes);
        }
        Write("tallo.ini", Words({0, 0, 900, 0, 0, 0, 0, 0}));  // series 900 in use
        // The last choices: Other (typed dates), the period total, to the clipboard only.
        Write("report.ini", Words({3, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0}));
    }
    ~ReportWindow() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Start() {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string entry = *variable;
            if (entry.rfind("TALLIMO_", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
                entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
                entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0) {
                variables.push_back(entry);
            }
        }
        for (std::string v : {"DISPLAY=" + *server_.display(), std::string("QT_QPA_PLATFORM=xcb"),
                              "HOME=" + directory_, "XDG_CONFIG_HOME=" + directory_ + "/config",
                              "XDG_RUNTIME_DIR=" + directory_ + "/runtime"}) {
            variables.push_back(v);
        }
        std::vector<char*> environment;
        for (std::string& v : variables) {
            environment.push_back(v.data());
        }
        environment.push_back(nullptr);
        std::string program = TALLIMO_BIN_DIR "/tallorep";
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
        const bool started =
            posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environment.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!started) {
            pid_ = 0;
            return false;
        }
        std::optional<std::string> window =
            server_.Run("timeout 20 xdotool search --sync --all --onlyvisible --pid " +
                        std::to_string(pid_) + " --name 'Create Report' | head -1");
        if (!window || window->empty()) {
            return false;
        }
        window_ = window->substr(0, window->find('\n'));
        return server_.Run("xdotool windowfocus --sync " + window_).has_value();
    }

    // Real keys and typed text, as xdotool sends them to the window with the focus.
    void Keys(const std::string& keys) { server_.Run("xdotool key --delay 80 " + keys); }
    void Type(const std::string& text) { server_.Run("xdotool type --delay 80 '" + text + "'"); }
    // The report's heading on the clipboard, once the program has put one there.
    std::string Heading() {
        for (int i = 0; i < 100; ++i) {
            std::optional<std::string> text =
                server_.Run("timeout 5 xclip -o -selection clipboard 2>/dev/null");
            if (text && text->rfind("Statistics for", 0) == 0) {
                return text->substr(
                    0, text->find('\r') == std::string::npos ? text->find('\n') : text->find('\r'));
            }
            usleep(50 * 1000);
        }
        return "";
    }
    // A window of the program other than the report window (a message box) is up.
    bool BoxShown() {
        std::optional<std::string> windows =
            server_.Run("timeout 10 xdotool search --sync --all --onlyvisible --pid " +
                        std::to_string(pid_) + " --name 'Create Report'");
        return windows && std::count(windows->begin(), windows->end(), '\n') >= 2;
    }

  private:
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(directory_ + "/" + name, std::ios::binary) << bytes;
    }

    const XServer& server_;
    const tallimo::testing::TemporaryFolder folder_{"tallorep-keys"};
    const std::string directory_ = folder_.path().string();
    std::string window_;
    pid_t pid_ = 0;
};

TEST(QtDateEntryKeys, TypingOverAFilledDateAndAfterARefusedOneReplacesIt) {
    if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("xclip")) {
        GTEST_SKIP() << "needs Xvfb, xdotool and xclip";
    }
    XServer server;
    ASSERT_TRUE(server.display()) << "Xvfb did not start";
    ReportWindow report(server);
    ASSERT_TRUE(report.Start()) << "the report window did not come up";
    // OK has the focus; Exit, Help, the period (its checked radio button, Other), the series,
    // Total for Period and Daily Statistics come before First Day.
    report.Keys("Tab Tab Tab Tab Tab Tab Tab");
    report.Type("13/1/94");  // no thirteenth month: refused
    report.Keys("Tab");
    report.Type("3/5/94");
    report.Keys("Return");
    ASSERT_TRUE(report.BoxShown()) << "no box for the refused date";
    report.Keys("Return");  // OK: back in the dialog, on First Day, its text selected
    usleep(300 * 1000);
    report.Type("3/1/94");
    report.Keys("Tab");  // Last Day, filled: selected by Tab
    report.Type("3/4/94");
    report.Keys("Return");
    EXPECT_EQ(report.Heading().substr(0, 34), "Statistics for 03/01/94 - 03/04/94");
}

}  // namespace
}  // namespace tallimo::testing
