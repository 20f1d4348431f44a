/*
 * Runs the test program a second time and talks to it over two pipes, with the calls of Linux.
 * StartOwnProgram hands back the pid and our two pipe ends as plain numbers in a Started, and the
 * reading, closing, waiting and killing functions take those numbers again. WaitForExit reaps the
 * child, so its pid must not be used after it has given a result. InChild stands apart: it forks
 * without an exec, and its copy goes on with the test's own memory.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "child_process.h"
#include "child_process_system.h"

namespace tallimo::testing {

int InChild(const std::function<void()>& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        // _exit leaves out the atexit handlers and the flushing of stdio buffers, which the copy
        // inherited and would otherwise repeat.
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return status;
}

namespace child {

std::string OwnProgramPath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

std::vector<std::string> OwnArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    // Each argument ends with a zero byte, so "a\0\0b\0" gives "a", "" and "b": empty arguments
    // are kept.
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        arguments.push_back(all.substr(at, end - at));
        at = end == std::string::npos ? all.size() : end + 1;
    }
    return arguments;
}

bool StartOwnProgram(const std::vector<std::string>& arguments, Started* started,
                     std::string* failure) {
    std::vector<std::string> text = arguments;
    text.insert(text.begin(), OwnArguments().at(0));
    // These pointers lead into `text`, which must not change before the exec.
    std::vector<char*> argv;
    for (std::string& argument : text) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int input[2], output[2];
    // O_CLOEXEC keeps our ends out of the child, while the copies dup2 makes stay open across the
    // exec. A child holding the write end of its own input would never see that input end.
    if (pipe2(input, O_CLOEXEC) != 0) {
        *failure = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        *failure = std::string("pipe: ") + std::strerror(errno);
        close(input[0]);
        close(input[1]);
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        if (dup2(input[0], 0) < 0 || dup2(output[1], 1) < 0) {
            _exit(127);
        }
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(input[0]);
    // With our copy of the write end gone, reading gives 0 once the child's side is closed.
    close(output[1]);
    if (pid < 0) {
        *failure = std::string("fork: ") + std::strerror(errno);
        close(input[1]);
        close(output[0]);
        return false;
    }
    started->process = pid;
    started->input = input[1];
    started->output = output[0];
    started->id = pid;
    return true;
}

std::size_t ReadOutput(std::intptr_t output, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = read(static_cast<int>(output), buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // A signal only interrupts the read; any other error counts as the end of the output.
        if (errno != EINTR) {
            return 0;
        }
    }
}

void CloseInput(std::intptr_t input) {
    close(static_cast<int>(input));
}

void CloseOutput(std::intptr_t output) {
    close(static_cast<int>(output));
}

std::optional<int> WaitForExit(std::intptr_t process, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        // WNOHANG makes this a poll, done before the deadline is looked at, so a timeout of 0
        // still finds a child that has ended.
        const pid_t done = waitpid(static_cast<pid_t>(process), &status, WNOHANG);
        if (done == static_cast<pid_t>(process)) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : kChildKilled;
        }
        if (done < 0 && errno != EINTR) {
            return kChildKilled;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void KillProcess(std::intptr_t process) {
    kill(static_cast<pid_t>(process), SIGKILL);
}

// The waitpid in WaitForExit has already released the pid, and there is no handle to close.
void ForgetProcess(std::intptr_t) {}

}  // namespace child
}  // namespace tallimo::testing
