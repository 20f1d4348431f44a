// Files another program holds for a moment: the wait before a busy file is given up on.
#include <chrono>
#include <thread>

#include "platform/dos.h"

namespace platform {
namespace {

// Another program holds a file only for the few milliseconds of its own update; two seconds
// allow for a machine busy with much else.
constexpr int kBusyAttempts = 80;
constexpr auto kBusyPause = std::chrono::milliseconds(25);

}  // namespace

int DosRetryWhileBusy(const std::function<int()>& step) {
    int error = step();
    for (int attempt = 1; error == ERROR_SHARING_VIOLATION && attempt < kBusyAttempts; ++attempt) {
        std::this_thread::sleep_for(kBusyPause);
        error = step();
    }
    return error;
}

}  // namespace platform
