/*
 * Holds the lock as an flock() on an open descriptor: closing it, in the destructor or at the end
 * of the process, lets go, and the file itself stays behind.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "desktop/xdg_paths.h"
#include "single_copy_lock.h"

namespace platform::entry {

SingleCopyLock::~SingleCopyLock() {
    if (held_ >= 0) {
        close(static_cast<int>(held_));
    }
}

bool SingleCopyLock::Acquire(const std::string& programName) {
    std::string directory = desktop::PrivateRuntimeDirectory(true);
    if (directory.empty()) {
        return true;
    }
    std::string path = directory + "/" + LockName(programName) + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close(), which may change errno. Only EWOULDBLOCK refuses the start.
        bool held = errno == EWOULDBLOCK;
        close(fd);
        return !held;
    }
    if (held_ >= 0) {
        close(static_cast<int>(held_));
    }
    held_ = fd;
    return true;
}

}  // namespace platform::entry
