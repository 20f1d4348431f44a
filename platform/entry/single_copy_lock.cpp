#include "single_copy_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::entry {
namespace {

// A directory that is ours alone: owned by us, not a symbolic link, not open to others.
bool IsPrivateDirectory(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 0077) == 0;
}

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

std::string LockDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return runtime;
    }
    std::string fallback = "/tmp/tallimo-" + std::to_string(getuid());
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
        return "";
    }
    // Someone else's directory (or a link planted there) is not used.
    return IsPrivateDirectory(fallback) ? fallback : "";
}

SingleCopyLock::~SingleCopyLock() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool SingleCopyLock::Acquire(const std::string& programName) {
    std::string directory = LockDirectory();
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
