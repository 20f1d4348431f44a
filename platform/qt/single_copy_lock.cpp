#include "single_copy_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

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

int TakeSingleCopyLock(const std::string& programName) {
    std::string path = SingleCopyLockPath(programName);
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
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
