// Running a program of the machine Wine runs on (xdotool, xclip) from a test under Wine. Wine
// starts such a program without a process handle to wait on, so the command runs in a shell
// that leaves its exit status in a file, and the test waits for that file.
#pragma once

#include <optional>
#include <string>

namespace tallimo::testing {

struct UnixResult {
    int status = -1;
    std::string output;  // standard output
    std::string errors;
};

// Whether the tests run under Wine, where such programs can be started at all.
bool UnderWine();

// Runs `command` with /bin/sh; nullopt when it could not be started or did not end within
// timeoutSeconds.
std::optional<UnixResult> RunUnixCommand(const std::string& command, int timeoutSeconds = 60);

// Whether `program` is on the search path of the machine Wine runs on.
bool UnixProgramThere(const std::string& program);

// A single-quoted word for /bin/sh.
std::string ShellWord(const std::string& text);

}  // namespace tallimo::testing
