#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "desktop/viewer_copies.h"
#include "desktop/xdg_paths.h"

namespace platform::desktop {
namespace {

// A viewer that ends with success sooner than this after its start handed the file on.
constexpr auto kHandOffTime = std::chrono::seconds(3);

struct Copy {
    std::string path;
    pid_t viewer;
    std::chrono::steady_clock::time_point started;
};

std::vector<Copy>& Copies() {
    static std::vector<Copy> copies;
    return copies;
}

// The copies' names begin with the process id of the program that made them.
std::string OwnPrefix() {
    return std::to_string(getpid()) + "-";
}

bool CopyFile(int from, int to) {
    char buffer[16384];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += put;
        }
    }
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ViewerCopyDirectory() {
    std::string cache = CacheHome();
    return cache.empty() ? "" : cache + "/tallimo/viewer";
}

std::optional<std::string> MakeViewerCopy(const std::string& file) {
    std::string cache = CacheHome();
    std::string directory = ViewerCopyDirectory();
    if (directory.empty()) {
        return std::nullopt;
    }
    // The cache itself may be shared with other programs; our directory in it is private.
    mkdir(cache.c_str(), 0700);
    mkdir((cache + "/tallimo").c_str(), 0700);
    if (!EnsurePrivateDirectory(directory, true)) {
        return std::nullopt;
    }
    int from = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        return std::nullopt;
    }
    static unsigned serial = 0;
    std::string copy;
    int to = -1;
    for (int attempt = 0; attempt < 100 && to < 0; ++attempt) {
        copy = directory + "/" + OwnPrefix() + std::to_string(++serial) + "-" + BaseName(file);
        to = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (to < 0 && errno != EEXIST) {
            break;
        }
    }
    if (to < 0) {
        close(from);
        return std::nullopt;
    }
    bool copied = CopyFile(from, to);
    close(from);
    if (close(to) != 0 || !copied) {
        unlink(copy.c_str());
        return std::nullopt;
    }
    return copy;
}

void GiveCopyToViewer(const std::string& copy, pid_t viewer) {
    Copies().push_back({copy, viewer, std::chrono::steady_clock::now()});
}

int RemoveEndedViewersCopies() {
    auto& copies = Copies();
    for (auto it = copies.begin(); it != copies.end();) {
        int status = 0;
        if (it->viewer > 0 && waitpid(it->viewer, &status, WNOHANG) == 0) {
            ++it;
            continue;
        }
        bool handedOn = it->viewer > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                        std::chrono::steady_clock::now() - it->started < kHandOffTime;
        if (!handedOn) {
            unlink(it->path.c_str());
        }
        it = copies.erase(it);
    }
    return static_cast<int>(copies.size());
}

void RemoveLeftViewerCopies() {
    std::string directory = ViewerCopyDirectory();
    if (directory.empty() || !IsPrivateDirectory(directory)) {
        return;
    }
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) {
        return;
    }
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        char* end = nullptr;
        long owner = std::strtol(name.c_str(), &end, 10);
        if (end == name.c_str() || *end != '-' || owner <= 0) {
            continue;
        }
        // A program still running keeps its copies. Ours are the copies this process made; a
        // file with our process id that we did not make is an earlier program's.
        bool keep = false;
        if (owner == getpid()) {
            for (const Copy& copy : Copies()) {
                keep = keep || BaseName(copy.path) == name;
            }
        } else {
            keep = kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM;
        }
        if (!keep) {
            unlinkat(dirfd(listing), name.c_str(), 0);
        }
    }
    closedir(listing);
}

}  // namespace platform::desktop
