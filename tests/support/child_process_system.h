// The system's part of child_process.h: child_process_posix.cpp and child_process_win32.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallimo::testing::child {

struct Started {
    std::intptr_t process = -1;
    std::intptr_t input = -1;
    std::intptr_t output = -1;
    long id = 0;
};

// This program's own file.
std::string OwnProgramPath();
// The arguments this process was started with, its own name first.
std::vector<std::string> OwnArguments();
// Starts this test program with `arguments`, its standard input and output pipes to us and its
// errors ours; false with `failure` set when it cannot.
bool StartOwnProgram(const std::vector<std::string>& arguments, Started* started,
                     std::string* failure);
// Reads what the child wrote, waiting for it: 0 once its output has ended.
std::size_t ReadOutput(std::intptr_t output, char* buffer, std::size_t size);
void CloseInput(std::intptr_t input);
void CloseOutput(std::intptr_t output);
// Its exit code once it has ended; nothing when it still runs after `timeoutMs`.
std::optional<int> WaitForExit(std::intptr_t process, int timeoutMs);
void KillProcess(std::intptr_t process);
// Lets go of an ended (or killed and waited for) process.
void ForgetProcess(std::intptr_t process);

}  // namespace tallimo::testing::child
