// A piece of a test run in a process of its own, for what must not happen to the test's own
// process: a signal that ends it, or a run that ends without cleaning up.
#pragma once

#include <functional>

namespace tallimo::testing {

// Runs `child` in a forked process, which then exits with status 0 unless `child` ended it
// first; waits for it and returns how it ended (waitpid's status).
int InChild(const std::function<void()>& child);

}  // namespace tallimo::testing
