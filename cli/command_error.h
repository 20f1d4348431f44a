// How a subcommand ends when it cannot do what it was asked: the exit status and the message
// for standard error. Thrown by the subcommands, caught once in main.
#pragma once

#include <stdexcept>
#include <string>

constexpr int kExitDone = 0;
constexpr int kExitRefused = 1;  // no data, a period refused, a file that cannot be read or written
constexpr int kExitUsage = 2;    // the command line itself is wrong

class CommandError : public std::runtime_error {
  public:
    CommandError(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

  private:
    int status_;
};

[[noreturn]] inline void Refuse(const std::string& message) {
    throw CommandError(kExitRefused, message);
}
[[noreturn]] inline void UsageError(const std::string& message) {
    throw CommandError(kExitUsage, message);
}
