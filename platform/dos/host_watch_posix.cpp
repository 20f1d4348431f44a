// Directory watches through inotify: the kernel queues an event for every entry made, removed or
// renamed in a watched directory, by any process, before the call that made the change returns.
// Only on the local file systems whose every writer goes through this kernel.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <map>
#include <set>

#include "host_files.h"

namespace platform::dos {
namespace {

constexpr std::uint32_t kEntryEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

struct Watches {
    int fd = -1;
    std::map<int, std::vector<HostEntryChange>> changes;  // per watch, not yet asked for
    std::set<int> lost;  // watches that can no longer tell every change

    // The watches go before the process ends: a process that ends with a watch in place waits
    // for the system to let go of it (several milliseconds, more than a short run's whole
    // work), one whose watches were removed does not.
    ~Watches() {
        if (fd >= 0) {
            for (const auto& [watch, pending] : changes) {
                inotify_rm_watch(fd, watch);
            }
        }
    }
};

Watches& TheWatches() {
    static Watches watches;
    return watches;
}

bool LocalFileSystem(const std::string& directory) {
    struct statfs info {};
    if (statfs(directory.c_str(), &info) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(info.f_type)) {
        case EXT4_SUPER_MAGIC:  // also ext2 and ext3
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
            return true;
        default:
            return false;
    }
}

// Takes every queued event; an overflow of the queue may have lost any of them.
void Drain(Watches& watches) {
    alignas(inotify_event) char buffer[8192];
    while (true) {
        const ssize_t got = read(watches.fd, buffer, sizeof buffer);
        if (got <= 0) {
            return;  // EAGAIN: nothing more queued
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                for (auto& [watch, pending] : watches.changes) {
                    watches.lost.insert(watch);
                }
                continue;
            }
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                watches.lost.insert(event->wd);
                continue;
            }
            if (event->len == 0) {
                continue;
            }
            const bool added = (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0;
            watches.changes[event->wd].push_back({std::string(event->name), added});
        }
    }
}

}  // namespace

std::optional<int> HostWatchDirectory(const std::string& directory) {
    Watches& watches = TheWatches();
    if (watches.fd < 0) {
        watches.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watches.fd < 0) {
            return std::nullopt;
        }
    }
    if (!LocalFileSystem(directory)) {
        return std::nullopt;
    }
    Drain(watches);
    const int watch = inotify_add_watch(watches.fd, directory.c_str(), kEntryEvents | IN_ONLYDIR);
    if (watch < 0) {
        return std::nullopt;
    }
    // A directory watched again gets the same number: only what comes from now on counts.
    watches.changes[watch].clear();
    watches.lost.erase(watch);
    return watch;
}

bool HostDirectoryChanges(int watch, std::vector<HostEntryChange>* changes) {
    Watches& watches = TheWatches();
    if (watches.fd < 0) {
        return false;
    }
    Drain(watches);
    if (watches.lost.count(watch) != 0) {
        return false;
    }
    std::vector<HostEntryChange>& pending = watches.changes[watch];
    changes->swap(pending);
    pending.clear();
    return true;
}

void HostUnwatchDirectory(int watch) {
    Watches& watches = TheWatches();
    if (watches.fd >= 0) {
        inotify_rm_watch(watches.fd, watch);
        Drain(watches);
        watches.changes.erase(watch);
        watches.lost.erase(watch);
    }
}

}  // namespace platform::dos
