// One copy per program and user, held for the life of the process: on Linux a lock file held
// with flock() in desktop::PrivateRuntimeDirectory(), on Windows a named mutex of the user's
// session. The system lets go of either when the process ends in any way, so a crashed copy
// leaves none behind.
#pragma once

#include <cstdint>
#include <string>

namespace platform::entry {

class SingleCopyLock {
  public:
    SingleCopyLock() = default;
    ~SingleCopyLock();
    SingleCopyLock(const SingleCopyLock&) = delete;
    SingleCopyLock& operator=(const SingleCopyLock&) = delete;

    // Takes the lock of `programName`. False when another process holds it: another copy runs.
    // When no lock file can be made at all, the program is let run (true): a missing lock must
    // never keep the only copy from starting.
    bool Acquire(const std::string& programName);

  private:
    std::intptr_t held_ = -1;  // the lock file's descriptor, or the mutex's handle
};

// "tallimo-NAME" with only plain characters of the program's name, whatever argv[0] held.
std::string LockName(const std::string& programName);

}  // namespace platform::entry
