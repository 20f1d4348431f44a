// One copy per program and user: a lock file held with flock() for the life of the process. The
// kernel drops the lock when the process ends in any way, so a crashed copy leaves none behind.
// The lock files live in desktop::PrivateRuntimeDirectory().
#pragma once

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
    int fd_ = -1;
};

}  // namespace platform::entry
