// The program's own temporary files on Linux: deleted from a signal handler when the program is
// interrupted, and marked with an extended attribute naming the process that made them.
//
// The handler may only do async-signal-safe work, so the files are kept in a fixed table of
// paths with the device and inode each had when it was made; the handler deletes a path only
// while it still names that same file, then lets the signal end the program as it would have.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host_files.h"
#include "host_posix.h"

namespace platform::dos {
namespace {

constexpr char kMarkName[] = "user.tallimo.temporary";
constexpr int kInterruptSignals[] = {SIGTERM, SIGINT, SIGHUP};

struct InterruptSlot {
    volatile sig_atomic_t used = 0;
    dev_t device = 0;
    ino_t inode = 0;
    char path[PATH_MAX] = {};
};

// A run makes a few files of its own names (the report's three, a file beside a save), and the
// same names again on the next run, so a slot is taken again by its name or once its file has
// gone.
constexpr int kSlots = 64;
InterruptSlot slots[kSlots];

bool StillThere(const InterruptSlot& slot) {
    struct stat info {};
    return lstat(slot.path, &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == slot.device &&
           info.st_ino == slot.inode;
}

void OnInterrupt(int signal) {
    for (const InterruptSlot& slot : slots) {
        if (slot.used != 0 && StillThere(slot)) {
            unlink(slot.path);
        }
    }
    // The handler was reset on entry (SA_RESETHAND): the signal now does what it would have.
    raise(signal);
}

void InstallHandlers() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    for (const int signal : kInterruptSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction handler {};
        handler.sa_handler = OnInterrupt;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(signal, &handler, nullptr);
    }
}

InterruptSlot* SlotFor(const std::string& path) {
    InterruptSlot* free = nullptr;
    for (InterruptSlot& slot : slots) {
        if (slot.used != 0 && path == slot.path) {
            return &slot;
        }
        if (free == nullptr && (slot.used == 0 || !StillThere(slot))) {
            free = &slot;
        }
    }
    return free;
}

bool ProcessRuns(long pid) {
    return pid > 0 && pid <= INT_MAX && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

void HostDeleteOnInterrupt(const std::string& path) {
    struct stat info {};
    if (path.size() >= PATH_MAX || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    InstallHandlers();
    InterruptSlot* slot = SlotFor(path);
    if (slot == nullptr) {
        return;  // every slot holds a file still there: this one is left to the program
    }
    slot->used = 0;  // the handler skips the slot while it changes
    slot->device = info.st_dev;
    slot->inode = info.st_ino;
    std::memcpy(slot->path, path.c_str(), path.size() + 1);
    slot->used = 1;
}

void HostMarkTemporary(HostFile file, bool mark) {
    const int fd = static_cast<int>(file);
    if (!mark) {
        fremovexattr(fd, kMarkName);
        return;
    }
    const std::string pid = std::to_string(getpid());
    fsetxattr(fd, kMarkName, pid.data(), pid.size(), 0);
}

bool HostLeftTemporary(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    char pid[24] = {};
    const ssize_t length = lgetxattr(path.c_str(), kMarkName, pid, sizeof pid - 1);
    if (length <= 0) {
        return false;  // no mark: nobody's file but the user's
    }
    char* end = nullptr;
    const long maker = std::strtol(pid, &end, 10);
    if (end != pid + length || maker <= 0 || ProcessRuns(maker)) {
        return false;
    }
    return !OpenForWriting(info.st_dev, info.st_ino);
}

}  // namespace platform::dos
