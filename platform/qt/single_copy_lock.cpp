#include "single_copy_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::desktop {

std::string SingleCopyLockPath(const std::string& programName) {
    std::string directory;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        directory = runtime;
    } else {
        directory = "/tmp/tallimo-" + std::to_string(getuid());
        mkdir(directory.c_str(), 0700);
    }
    std::string name;
    for (char c : programName) {
        name +=
            std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    }
    return directory + "/tallimo-" + name + ".lock";
}

namespace {

// Whether this process itself holds an flock on the file (program entry takes the same lock):
// /proc/locks names the holder's pid and the file's device and inode.
bool HeldByThisProcess(int fd) {
    struct stat file;
    if (fstat(fd, &file) != 0) {
        return false;
    }
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, device;
        long pid = 0;
        if (!(fields >> number >> kind >> mode >> access >> pid >> device) || kind != "FLOCK") {
            continue;
        }
        // device is MAJOR:MINOR:INODE, the numbers in hexadecimal but the inode.
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(device.c_str(), "%x:%x:%llu", &major, &minor, &inode) == 3 &&
            pid == getpid() && inode == file.st_ino && major == ::major(file.st_dev) &&
            minor == ::minor(file.st_dev)) {
            return true;
        }
    }
    return false;
}

}  // namespace

int TakeSingleCopyLock(const std::string& programName) {
    std::string path = SingleCopyLockPath(programName);
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        bool ours = error == EWOULDBLOCK && HeldByThisProcess(fd);
        close(fd);
        if (ours) {
            return -1;  // this copy holds it already: no other copy runs
        }
        return error == EWOULDBLOCK ? kLockHeldElsewhere : -1;
    }
    return fd;
}

void ReleaseSingleCopyLock(int fd) {
    if (fd >= 0) {
        close(fd);
    }
}

}  // namespace platform::desktop
