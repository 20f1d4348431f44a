// What the DDE tests share: a private scratch directory that stands in for $XDG_RUNTIME_DIR, and
// a backend whose time is real, so that two processes can talk as programs do.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/quiet_backend.h"
#include "scratch_runtime.h"

namespace platform::dde::testing {

// Real milliseconds; waiting is sleeping until the deadline, a little at a time. With nothing
// due and no socket to listen to, no input will ever come.
class RealTimeBackend : public QuietBackend {
  public:
    RealTimeBackend() : start_(std::chrono::steady_clock::now()) {}

    DWORD NowMs() override {
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - start_)
                                      .count());
    }
    DosDate Today() override { return {1996, 2, 15, 4}; }
    bool WaitForInput(std::optional<DWORD> deadlineMs) override {
        if (!deadlineMs) {
            return false;
        }
        const LONG left = static_cast<LONG>(*deadlineMs - NowMs());
        if (left > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<LONG>(left, 5)));
        }
        return true;
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace platform::dde::testing
