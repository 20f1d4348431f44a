/*
 * Runs a program to its end by fork and execve, its standard streams sent to files, and polls for
 * its exit against a deadline. Everything the child needs is built before the fork, because the
 * child may then make only simple system calls. A child that ended by itself gives its exit
 * status; the other outcomes give -1 and a text in `failure`.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "run_process.h"

extern char** environ;

namespace tallimo::testing {

// The Linux run needs nothing prepared.
void PrepareRunDirectory(const std::string&, const std::string&) {}

std::vector<std::string> CurrentEnvironment() {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        result.emplace_back(*entry);
    }
    return result;
}

int RunProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, const std::string& workDirectory,
               const std::string& outPath, const std::string& errPath, int timeoutSeconds,
               std::string* failure) {
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // execve takes pointers to writable characters, so the entries are copied; the copy must stay
    // unchanged while envp points into it.
    std::vector<std::string> envText = environment;
    std::vector<char*> envp;
    for (std::string& entry : envText) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    pid_t child = fork();
    if (child < 0) {
        *failure = std::string("fork failed: ") + std::strerror(errno);
        return -1;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A program that reads its standard input meets the end at once instead of waiting for a
        // terminal.
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(workDirectory.c_str()) != 0) {
            // The parent sees a failed setup or a failed exec as an ordinary exit status of 127,
            // with `failure` left as it was.
            _exit(127);
        }
        // There is no search of PATH, and a relative program path is resolved from workDirectory,
        // as the chdir came first.
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            if (WIFEXITED(status)) {
                return WEXITSTATUS(status);
            }
            *failure = "the program was killed by signal " + std::to_string(WTERMSIG(status));
            return -1;
        }
        if (done < 0 && errno != EINTR) {
            *failure = std::string("waitpid failed: ") + std::strerror(errno);
            return -1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // SIGKILL cannot be caught, so this wait is short; it reaps the child, which would
            // otherwise stay as a zombie.
            waitpid(child, &status, 0);
            *failure = "the program did not end within " + std::to_string(timeoutSeconds) + " s";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace tallimo::testing
