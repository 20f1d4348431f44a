#include "single_copy_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "desktop/xdg_paths.h"

namespace platform::entry {
namespace {

// Only plain characters in the file name, whatever argv[0] held.
std::string LockFileName(const std::string& programName) {
    std::string name;
    for (char c : programName) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        name += plain ? c : '_';
    }
    if (name.empty()) {
        name = "program";
    }
    return "tallimo-" + name + ".lock";
}

}  // namespace

SingleCopyLock::~SingleCopyLock() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool SingleCopyLock::Acquire(const std::string& programName) {
    std::string directory = desktop::PrivateRuntimeDirectory(true);
    if (directory.empty()) {
        return true;
    }
    std::string path = directory + "/" + LockFileName(programName);
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool held = errno == EWOULDBLOCK;
        close(fd);
        return !held;
    }
    if (fd_ >= 0) {
        close(fd_);
    }
    fd_ = fd;
    return true;
}

}  // namespace platform::entry
