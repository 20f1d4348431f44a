// Who else has a file open for writing. Linux has no mandatory share modes, and advisory locks
// only see programs that take them; the open file descriptions in /proc see every process, so
// the exclusive open looks there (/proc/PID/fd for the file, /proc/PID/fdinfo for the access).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "host_posix.h"

namespace platform::dos {
namespace {

bool IsNumber(const char* text) {
    if (*text == '\0') {
        return false;
    }
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') {
            return false;
        }
    }
    return true;
}

// The access mode in /proc/PID/fdinfo/FD ("flags:\t0100002"); -1 when unreadable.
int AccessModeOf(const std::string& fdinfo) {
    std::ifstream in(fdinfo);
    std::string key;
    while (in >> key) {
        if (key == "flags:") {
            std::string octal;
            in >> octal;
            return static_cast<int>(std::strtol(octal.c_str(), nullptr, 8)) & O_ACCMODE;
        }
        std::getline(in, key);
    }
    return -1;
}

bool ProcessWrites(const std::string& pid, dev_t device, ino_t inode) {
    const std::string fdDirectory = "/proc/" + pid + "/fd";
    DIR* fds = opendir(fdDirectory.c_str());
    if (fds == nullptr) {
        return false;  // gone, or another user's
    }
    bool writes = false;
    while (const dirent* entry = readdir(fds)) {
        if (!IsNumber(entry->d_name)) {
            continue;
        }
        struct stat info {};
        if (stat((fdDirectory + "/" + entry->d_name).c_str(), &info) != 0 ||
            info.st_dev != device || info.st_ino != inode) {
            continue;
        }
        const int mode = AccessModeOf("/proc/" + pid + "/fdinfo/" + entry->d_name);
        if (mode == O_WRONLY || mode == O_RDWR) {
            writes = true;
            break;
        }
    }
    closedir(fds);
    return writes;
}

}  // namespace

bool OpenForWriting(dev_t device, ino_t inode) {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        return false;
    }
    bool writes = false;
    while (const dirent* entry = readdir(proc)) {
        if (IsNumber(entry->d_name) && ProcessWrites(entry->d_name, device, inode)) {
            writes = true;
            break;
        }
    }
    closedir(proc);
    return writes;
}

}  // namespace platform::dos
