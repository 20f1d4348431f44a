/*
 * Lets a test run code in a second process of the same test program. A role is registered by name;
 * the parent starts the program again with a flag naming it, and a GoogleTest listener in the
 * child runs the role and exits before any test. The child's marked output lines are gathered by a
 * thread in the parent into a queue under a mutex, from which the waiting calls take them. A child
 * may block until its input is closed, so Release comes before Wait.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "child_process_system.h"

namespace tallimo::testing {
namespace {

constexpr char kRoleFlag[] = "--tallimo-child=";
// What the role says is marked, apart from anything else the test program writes to its output
// (GoogleTest's main greets first).
constexpr char kSaid[] = "child> ";

// Built on first use, so roles can be registered from static initialisers in other files, whatever
// their order.
std::map<std::string, ChildRole>& Roles() {
    static std::map<std::string, ChildRole> roles;
    return roles;
}

// Runs the role the command line names, if it names one, once every role is registered and
// before any test has started; the process ends with the role.
class RoleRunner : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        const std::vector<std::string> arguments = child::OwnArguments();
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            if (arguments[i].rfind(kRoleFlag, 0) != 0) {
                continue;
            }
            // sizeof counts the terminating zero, hence the 1 taken off.
            const std::string name = arguments[i].substr(sizeof kRoleFlag - 1);
            const auto role = Roles().find(name);
            if (role == Roles().end()) {
                std::fprintf(stderr, "no child role named %s\n", name.c_str());
                std::exit(125);
            }
            const std::vector<std::string> rest(arguments.begin() + static_cast<long>(i) + 1,
                                                arguments.end());
            const int code = role->second(rest);
            std::fflush(nullptr);
            // Without this exit the child would go on to run the tests, including the one that
            // started it.
            std::exit(code);
        }
    }
};

}  // namespace

// The first role adds the one listener, which GoogleTest then owns. A repeated name replaces the
// earlier role. The result lets a static variable's initialiser make the call.
bool RegisterChildRole(const char* name, ChildRole role) {
    if (Roles().empty()) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new RoleRunner);
    }
    Roles()[name] = role;
    return true;
}

std::string TestProgramPath() {
    return child::OwnProgramPath();
}

// Two lower-case digits per byte, so "A\n" becomes "410a". The unsigned loop variable keeps bytes
// above 7F from widening to negative numbers.
std::string HexArgument(const std::string& bytes) {
    std::string text;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        text += digits;
    }
    return text;
}

// An odd last digit is ignored; a pair that does not start as a hex number makes std::stoi throw.
std::string BytesOfHexArgument(const std::string& argument) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < argument.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(argument.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

void ChildSays(const std::string& line) {
    std::fputs((kSaid + line + "\n").c_str(), stdout);
    // Output to a pipe is buffered, so without the flush the parent could wait for a line still
    // held here.
    std::fflush(stdout);
}

void ChildWaitsForRelease() {
    while (std::fgetc(stdin) != EOF) {
    }
}

ChildProcess::ChildProcess(const std::string& role, const std::vector<std::string>& arguments) {
    // The flag goes first because the child hands its role only the arguments after it.
    std::vector<std::string> argv{kRoleFlag + role};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    child::Started started;
    if (!child::StartOwnProgram(argv, &started, &failure_)) {
        return;
    }
    process_ = started.process;
    input_ = started.input;
    output_ = started.output;
    id_ = started.id;
    // Started last, since Listen reads output_ at once.
    listener_ = std::thread([this] { Listen(); });
}

// The child must be ended before the join, as Listen returns only when the output ends, and the
// output may be closed only after the thread has stopped reading it.
ChildProcess::~ChildProcess() {
    if (started() && !ended_) {
        Kill();
        Wait();
    }
    Release();
    if (listener_.joinable()) {
        listener_.join();
    }
    if (output_ != -1) {
        child::CloseOutput(output_);
    }
    if (process_ != -1) {
        child::ForgetProcess(process_);
    }
}

// The child's lines, as they come, until its output ends.
void ChildProcess::Listen() {
    std::string partial;
    char buffer[256];
    for (;;) {
        // Read outside the lock, so a blocked read does not hold up NextLine.
        const std::size_t got = child::ReadOutput(output_, buffer, sizeof buffer);
        std::lock_guard<std::mutex> lock(mutex_);
        if (got == 0) {
            outputEnded_ = true;
            said_.notify_all();
            return;
        }
        partial.append(buffer, got);
        // One read may bring several lines or part of one; the remainder stays in partial for the
        // next read.
        for (std::size_t end; (end = partial.find('\n')) != std::string::npos;) {
            std::string line = partial.substr(0, end);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line.rfind(kSaid, 0) == 0) {
                lines_.push_back(line.substr(sizeof kSaid - 1));
            }
            partial.erase(0, end + 1);
        }
        said_.notify_all();
    }
}

// One deadline covers all lines. Lines before the wanted one are consumed and lost to later calls.
bool ChildProcess::WaitFor(const std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const std::optional<std::string> next = NextLine(static_cast<int>(left.count()));
        if (!next) {
            return false;
        }
        if (*next == line) {
            return true;
        }
    }
}

std::optional<std::string> ChildProcess::NextLine(int timeoutMs) {
    if (!started()) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(mutex_);
    // Lines queued before the output ended are still handed out; only an empty queue gives
    // nothing.
    if (!said_.wait_until(lock, deadline, [this] { return !lines_.empty() || outputEnded_; }) ||
        lines_.empty()) {
        return std::nullopt;
    }
    std::string line = lines_.front();
    lines_.pop_front();
    return line;
}

void ChildProcess::Release() {
    if (input_ != -1) {
        child::CloseInput(input_);
        input_ = -1;
    }
}

// A child that outlasts the timeout is killed. Once it has ended, later calls return the stored
// code.
int ChildProcess::Wait(int timeoutMs) {
    if (!started()) {
        return kChildKilled;
    }
    if (!ended_) {
        const std::optional<int> code = child::WaitForExit(process_, timeoutMs);
        if (!code) {
            Kill();
            return kChildKilled;
        }
        exitCode_ = *code;
        ended_ = true;
    }
    return exitCode_;
}

void ChildProcess::Kill() {
    if (started() && !ended_) {
        child::KillProcess(process_);
        child::WaitForExit(process_, 60000);
        exitCode_ = kChildKilled;
        ended_ = true;
    }
}

int RunInChild(const std::string& role, const std::vector<std::string>& arguments) {
    ChildProcess child(role, arguments);
    if (!child.started()) {
        ADD_FAILURE() << child.failure();
        return kChildKilled;
    }
    // A role in ChildWaitsForRelease would otherwise block until the timeout killed it.
    child.Release();
    return child.Wait();
}

}  // namespace tallimo::testing
