// One copy of a program per desktop session: an flock on a file in $XDG_RUNTIME_DIR, which the
// kernel releases when the process ends, so a crashed copy leaves nothing behind.
#pragma once

#include <string>

namespace platform::desktop {

constexpr int kLockHeldElsewhere = -2;

// The lock's file for a program name.
std::string SingleCopyLockPath(const std::string& programName);
// A descriptor holding the lock, kLockHeldElsewhere when another process holds it, or -1 when no
// lock can be made (then nothing stops a second copy).
int TakeSingleCopyLock(const std::string& programName);
void ReleaseSingleCopyLock(int fd);

}  // namespace platform::desktop
