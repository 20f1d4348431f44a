// Pieces of a test run in processes of their own, on either system: the test program starts
// itself again with "--tallimo-child=ROLE", and that copy runs the role registered under the
// name instead of its tests. A role is a function of its arguments that returns the exit code;
// it starts in the test's working directory with the test's environment, and what it needs of
// the test's state (a scratch drive's root, say) comes as arguments.
//
//   TALLIMO_CHILD_ROLE(HoldsTheFile) {            // (const std::vector<std::string>& arguments)
//       ... open arguments[0] ...
//       tallimo::testing::ChildSays("holding");
//       tallimo::testing::ChildWaitsForRelease();
//       return 0;
//   }
//   TEST(...) {
//       ChildProcess holder("HoldsTheFile", {path});
//       ASSERT_TRUE(holder.WaitFor("holding"));
//       ... the file is held by another process ...
//       holder.Release();
//       EXPECT_EQ(holder.Wait(), 0);
//   }
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tallimo::testing {

using ChildRole = int (*)(const std::vector<std::string>& arguments);

// Registers `role` under `name` (TALLIMO_CHILD_ROLE does it before main).
bool RegisterChildRole(const char* name, ChildRole role);

#define TALLIMO_CHILD_ROLE(name)                                      \
    static int name##Role(const std::vector<std::string>& arguments); \
    static const bool name##RoleRegistered =                          \
        ::tallimo::testing::RegisterChildRole(#name, name##Role);     \
    static int name##Role([[maybe_unused]] const std::vector<std::string>& arguments)

// The test program's own file, the one a child role runs.
std::string TestProgramPath();

// Any bytes as an argument (two hex digits a byte, as a command line cannot carry every byte),
// and back in the role.
std::string HexArgument(const std::string& bytes);
std::string BytesOfHexArgument(const std::string& argument);

// In a role: says `line` to the test, whose WaitFor hears it.
void ChildSays(const std::string& line);
// In a role: returns once the test has called Release (or has ended).
void ChildWaitsForRelease();

// What a process of the test program's own is left as when it did not end by itself in time.
constexpr int kChildKilled = -1;

class ChildProcess {
  public:
    // Starts the test program in `role` with `arguments`.
    ChildProcess(const std::string& role, const std::vector<std::string>& arguments = {});
    // Kills the child if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return process_ != -1; }
    // Why it did not start.
    const std::string& failure() const { return failure_; }
    // The child's process id.
    long id() const { return id_; }

    // True once the child has said `line`; false when it ended without saying it, or did not
    // say it within `timeoutMs` (a guard against a hung child, not a measure of its speed).
    bool WaitFor(const std::string& line, int timeoutMs = 60000);
    // The next line the child says, or nothing when it ended first or said nothing within
    // `timeoutMs`.
    std::optional<std::string> NextLine(int timeoutMs = 60000);
    // Lets ChildWaitsForRelease return in the child.
    void Release();
    // Its exit code once it has ended, or kChildKilled when it had not within `timeoutMs`.
    int Wait(int timeoutMs = 60000);
    // Ends it at once; Wait then gives kChildKilled.
    void Kill();

  private:
    void Listen();

    std::intptr_t process_ = -1;  // a pid, or the process's HANDLE on Windows
    std::intptr_t input_ = -1;    // the write end of the child's standard input
    std::intptr_t output_ = -1;   // the read end of its standard output
    long id_ = 0;
    std::string failure_;
    bool ended_ = false;
    int exitCode_ = kChildKilled;

    std::thread listener_;
    std::mutex mutex_;
    std::condition_variable said_;
    std::deque<std::string> lines_;
    bool outputEnded_ = false;
};

// Runs `role` in a child to its end: its exit code, or kChildKilled when it could not start or
// did not end within a minute.
int RunInChild(const std::string& role, const std::vector<std::string>& arguments = {});

// Linux only: runs `child` in a forked process, which then exits with status 0 unless `child`
// ended it first; waits for it and returns how it ended (waitpid's status). For what must
// happen to a copy of the test's own process, a signal that ends it above all.
int InChild(const std::function<void()>& child);

}  // namespace tallimo::testing
