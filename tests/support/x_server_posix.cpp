/*
 * Starts a private Xvfb and learns its display number through a pipe. The constructor waits for
 * that number, Run uses it for shell commands, and the destructor stops the server.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "x_server.h"

extern char** environ;

namespace tallimo::testing {

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    // Xvfb writes the display number it chose to the descriptor it is given.
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),   "-nolisten", "tcp",
                          "-screen", "0",          "800x600x24", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        // After a failed spawn the pid is unspecified; zero keeps the read loop and the destructor
        // away from it.
        pid_ = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, the read below sees end of file if Xvfb exits without writing
    // a number, instead of blocking.
    close(fds[1]);
    std::string number;
    char c;
    // Reading "99\n" stops at the newline and gives display ":99".
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        display_ = ":" + number;
    }
}

XServer::~XServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaps the child so that no zombie remains.
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<std::string> XServer::Run(const std::string& commandLine) const {
    if (!display_) {
        return std::nullopt;
    }
    std::FILE* pipe = popen(("DISPLAY=" + *display_ + " " + commandLine).c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    char chunk[512];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) {
        output.append(chunk, got);
    }
    // A nonzero exit status discards the output already collected.
    if (pclose(pipe) != 0) {
        return std::nullopt;
    }
    return output;
}

}  // namespace tallimo::testing
