#include "desktop/desktop_exec.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/viewer_copies.h"
#include "desktop/xdg_paths.h"
#include "platform/dos.h"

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

bool IsRelativeDosName(const std::string& name) {
    if (name.size() >= 2 && name[1] == ':') {
        return false;
    }
    return name.empty() || (name[0] != '\\' && name[0] != '/');
}

std::optional<std::string> FileArgument(const std::string& word, const std::string& dosDirectory) {
    std::string dosName = word;
    if (IsRelativeDosName(word) && !dosDirectory.empty()) {
        dosName = dosDirectory;
        if (dosName.back() != '\\') {
            dosName += '\\';
        }
        dosName += word;
    }
    return ToLinuxPath(dosName.c_str());
}

UINT OpenInViewer(const std::vector<std::string>& words, const std::string& dosDirectory,
                  const ExecOptions& options) {
    static bool tidied = false;
    if (!tidied) {
        RemoveLeftViewerCopies();
        tidied = true;
    }
    std::vector<std::string> argv = ViewerCommand();
    if (words.size() < 2) {
        auto pid = Spawn(argv, true);
        if (!pid) {
            return EXEC_FILE_NOT_FOUND;
        }
        StartedChildren().push_back(*pid);
        return EXEC_STARTED;
    }
    std::optional<std::string> file = FileArgument(words[1], dosDirectory);
    if (!file || access(file->c_str(), R_OK) != 0) {
        return EXEC_FILE_NOT_FOUND;
    }
    // The viewer reads a copy of its own, so nobody waits for it.
    if (std::optional<std::string> copy = MakeViewerCopy(*file)) {
        argv.push_back(*copy);
        if (auto pid = Spawn(argv, true)) {
            GiveCopyToViewer(*copy, *pid);
            return EXEC_STARTED;
        }
        unlink(copy->c_str());
    }
    if (options.builtInViewer && options.builtInViewer(*file)) {
        return EXEC_STARTED;
    }
    return EXEC_FILE_NOT_FOUND;
}

}  // namespace

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

std::string ProgramName(const std::string& word) {
    std::string name = word.substr(
        word.find_last_of("\\/:") == std::string::npos ? 0 : word.find_last_of("\\/:") + 1);
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* ext : {".exe", ".com"}) {
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ext) == 0) {
            name.resize(name.size() - 4);
            break;
        }
    }
    // Only a plain name may pick a program from our directory.
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
            return "";
        }
    }
    return name;
}

std::vector<std::string> ViewerCommand() {
    std::string configHome = ConfigHome();
    if (!configHome.empty()) {
        std::ifstream setting(configHome + "/tallimo/viewer");
        std::string line;
        while (std::getline(setting, line)) {
            auto words = SplitWords(line);
            if (!words.empty() && words[0][0] != '#') {
                return words;
            }
        }
    }
    if (const char* visual = std::getenv("VISUAL"); visual && *visual) {
        auto words = SplitWords(visual);
        if (!words.empty()) {
            return words;
        }
    }
    return {"xdg-open"};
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

UINT RunCommandLine(const std::string& commandLine, const std::string& dosDirectory,
                    const ExecOptions& options) {
    ReapFinishedChildren();
    RemoveEndedViewersCopies();
    auto words = SplitWords(commandLine);
    if (words.empty()) {
        return EXEC_FILE_NOT_FOUND;
    }
    std::string program = ProgramName(words[0]);
    if (program.empty()) {
        return EXEC_PATH_NOT_FOUND;
    }
    if (program == "notepad") {
        return OpenInViewer(words, dosDirectory, options);
    }
    std::string path = options.programDirectory.value_or(OwnProgramDirectory()) + "/" + program;
    if (access(path.c_str(), X_OK) != 0) {
        return EXEC_FILE_NOT_FOUND;
    }
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), words.begin() + 1, words.end());
    auto pid = Spawn(argv, false);
    if (!pid) {
        return EXEC_FILE_NOT_FOUND;
    }
    StartedChildren().push_back(*pid);
    return EXEC_STARTED;
}

}  // namespace platform::desktop
