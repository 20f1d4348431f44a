// WinExec on Linux: programs started with posix_spawn; the viewer is given a private copy of
// its file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

#include "desktop/exec_system.h"
#include "desktop/viewer_copies.h"

extern char** environ;

namespace platform::desktop {
namespace {

// Children we started and no longer wait for; reaped whenever we start another one.
std::vector<pid_t>& StartedChildren() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinishedChildren() {
    auto& children = StartedChildren();
    for (auto it = children.begin(); it != children.end();) {
        if (waitpid(*it, nullptr, WNOHANG) != 0) {
            it = children.erase(it);
        } else {
            ++it;
        }
    }
}

// The environment a started program gets: ours, less the automation variables. A scenario drives
// the program that was given it; a viewer or shell started from it must not run it again or
// write into its transcript.
std::vector<char*> ChildEnvironment() {
    std::vector<char*> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        if (entry.starts_with("TALLIMO_SCRIPT=") || entry.starts_with("TALLIMO_TRANSCRIPT=") ||
            entry.starts_with("TALLIMO_BACKEND=")) {
            continue;
        }
        variables.push_back(*variable);
    }
    variables.push_back(nullptr);
    return variables;
}

std::optional<pid_t> Spawn(const std::vector<std::string>& argv, bool searchPath) {
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> environment = ChildEnvironment();
    pid_t pid = 0;
    int rc = searchPath
                 ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environment.data())
                 : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        return std::nullopt;
    }
    return pid;
}

}  // namespace

bool StartViewer(const std::vector<std::string>& viewer, const std::optional<std::string>& file,
                 const ExecOptions&) {
    static bool tidied = false;
    if (!tidied) {
        RemoveLeftViewerCopies();
        tidied = true;
    }
    std::vector<std::string> argv = viewer;
    if (!file) {
        auto pid = Spawn(argv, true);
        if (pid) {
            StartedChildren().push_back(*pid);
        }
        return pid.has_value();
    }
    // The viewer reads a copy of its own, so nobody waits for it. Without a copy (no home for
    // it) the viewer gets the file itself.
    std::optional<std::string> copy = MakeViewerCopy(*file);
    argv.push_back(copy.value_or(*file));
    auto pid = Spawn(argv, true);
    if (!pid) {
        if (copy) {
            RemoveViewerCopy(*copy);
        }
        return false;
    }
    if (copy) {
        GiveCopyToViewer(*copy, *pid);
    } else {
        StartedChildren().push_back(*pid);
    }
    return true;
}

bool GiveFailedViewersCopiesTo(const std::string& ownViewer) {
    bool young = false;
    for (const std::string& copy : TakeCopiesOfFailedViewers(&young)) {
        std::optional<pid_t> pid;
        if (!ownViewer.empty()) {
            pid = Spawn({ownViewer, copy}, false);
        }
        if (pid) {
            GiveCopyToViewer(copy, *pid, true);
        } else {
            RemoveViewerCopy(copy);
        }
    }
    return young;
}

void ForgetFinishedPrograms() {
    ReapFinishedChildren();
    RemoveEndedViewersCopies();
}

std::vector<std::string> DefaultViewer() {
    return {"xdg-open"};
}

std::string OurProgramPath(const std::string& directory, const std::string& name) {
    const std::string path = directory + "/" + name;
    return access(path.c_str(), X_OK) == 0 ? path : "";
}

bool Readable(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

bool StartProgram(const std::vector<std::string>& argv) {
    auto pid = Spawn(argv, false);
    if (!pid) {
        return false;
    }
    StartedChildren().push_back(*pid);
    return true;
}

std::string OwnProgramDirectory() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return ".";
    }
    std::string exe(path, static_cast<std::size_t>(n));
    auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace platform::desktop
