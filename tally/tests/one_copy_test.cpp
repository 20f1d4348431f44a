// One copy of the counting program runs, whatever name its file was started under: the
// installer puts it in the product directory as TALLO.EXE, the package as tally. The copies run
// for real on an X server of the test's own; the second one's box is answered with a real key.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temporary_folder.h"
#include "x_server.h"

extern char** environ;

namespace tallimo::testing {
namespace {

namespace fs = std::filesystem;

// Starts the program file `file` in `directory` on `display`, off the automation.
pid_t Start(const std::string& file, const std::string& directory, const std::string& display) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        bool ours = entry.rfind("TALLIMO_", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
                    entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                    entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_", 0) == 0;
        if (!ours) {
            variables.push_back(entry);
        }
    }
    variables.push_back("DISPLAY=" + display);
    variables.push_back("QT_QPA_PLATFORM=xcb");
    variables.push_back("HOME=" + directory);
    variables.push_back("XDG_RUNTIME_DIR=" + directory + "/runtime");
    std::vector<char*> environment;
    for (std::string& v : variables) {
        environment.push_back(v.data());
    }
    environment.push_back(nullptr);
    std::string path = directory + "/" + file;
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environment.data()) != 0) {
        pid = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The first shown window of the process with Tallimo in its title (xdotool waits for it, at
// most a while).
std::string WindowOf(const XServer& server, pid_t pid) {
    std::optional<std::string> found =
        server.Run("timeout 20 xdotool search --sync --all --onlyvisible --pid " +
                   std::to_string(pid) + " --name Tallimo 2>/dev/null | head -1");
    std::string window = found.value_or("");
    while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) {
        window.pop_back();
    }
    return window;
}

// Waits for the process to end, at most about `seconds`; its waitpid status, or -1.
int EndOf(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 50; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        usleep(20 * 1000);
    }
    return -1;
}

TEST(TallyOneCopy, ASecondCopyUnderAnotherFileNameIsRefused) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    XServer server;
    ASSERT_TRUE(server.display()) << "Xvfb did not start";
    const TemporaryFolder folder("tally-one-copy");
    const std::string directory = folder.path().string();
    fs::create_directories(directory + "/runtime");
    fs::permissions(directory + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    for (const char* name : {"tally", "TALLO.EXE"}) {
        fs::create_symlink(TALLIMO_BIN_DIR "/tally", directory + "/" + name);
    }
    const pid_t first = Start("tally", directory, *server.display());
    ASSERT_GT(first, 0);
    ASSERT_FALSE(WindowOf(server, first).empty()) << "the first copy shows no window";

    const pid_t second = Start("TALLO.EXE", directory, *server.display());
    ASSERT_GT(second, 0);
    // Its box says another copy runs; Enter answers it, and the copy ends.
    const std::string box = WindowOf(server, second);
    EXPECT_FALSE(box.empty());
    if (!box.empty()) {
        server.Run("xdotool windowfocus --sync " + box + " key Return");
    }
    const int status = EndOf(second, 20);
    if (status == -1) {
        kill(second, SIGKILL);
        waitpid(second, nullptr, 0);
    }
    kill(first, SIGTERM);
    waitpid(first, nullptr, 0);
    ASSERT_NE(status, -1) << "the second copy did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);  // another copy runs
}

}  // namespace
}  // namespace tallimo::testing
