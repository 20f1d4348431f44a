/*
 * Makes a throwaway directory tree and runs a program inside it as a child process, measuring that
 * child alone. The environment is built in layers, the caller's own variables first, then the
 * paths into the tree, then the overrides passed in. A run that cannot be started or waited for
 * comes back with its default values, so `ok` has to be checked before the figures are used.
 */
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>

extern char** environ;

namespace bench {
namespace fs = std::filesystem;

RunDirectory::RunDirectory() {
    std::random_device random;
    // An existing name makes create_directory return false, and another random one is tried. The
    // path is absolute, so it stays valid when a caller changes directory.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        fs::path candidate = fs::current_path() / ("tallimo-bench-" + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            path_ = candidate.string();
        }
    }
    if (path_.empty()) {
        throw std::runtime_error("no run directory could be made");
    }
    for (const char* sub : {"work", "config", "data", "runtime"}) {
        fs::create_directory(path_ + "/" + sub);
    }
    // The XDG convention wants the runtime directory open to its owner only.
    fs::permissions(path_ + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
}

RunDirectory::~RunDirectory() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

ProgramRun RunProgram(const std::string& program, const RunDirectory& directory,
                      const std::string& scenarioFile,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        // Splitting at the first equals sign keeps later ones in the value: A=b=c gives A and b=c.
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    variables["HOME"] = directory.work();
    variables["XDG_CONFIG_HOME"] = directory.path() + "/config";
    variables["XDG_DATA_HOME"] = directory.path() + "/data";
    variables["XDG_RUNTIME_DIR"] = directory.path() + "/runtime";
    variables["TALLIMO_SCRIPT"] = scenarioFile;
    variables["TALLIMO_TRANSCRIPT"] = "/dev/null";
    for (const auto& [name, value] : environment) {
        // An empty value removes the variable, inherited or set above, instead of passing it on
        // empty.
        if (value.empty()) {
            variables.erase(name);
        } else {
            variables[name] = value;
        }
    }
    std::vector<std::string> texts;
    for (const auto& [name, value] : variables) {
        texts.push_back(name + "=" + value);
    }
    // The pointers are taken only once `texts` is complete, since its growth could move the
    // strings.
    std::vector<char*> envp;
    for (std::string& text : texts) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::string programCopy = program;
    char* argv[] = {programCopy.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the child changes directory; the benchmark stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, directory.work().c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    // wait4 reports this child's usage, where RUSAGE_CHILDREN would mix in earlier runs.
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Seconds and microseconds are summed apart: 1.2 s user and 0.9 s system give 1 + 1,100,000 /
    // 1e6 = 2.1.
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Linux gives this figure in KiB already.
    run.peakResidentKiB = usage.ru_maxrss;
    // A child ended by a signal is not ok either, though its times are filled in.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace bench
