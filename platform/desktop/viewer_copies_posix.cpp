#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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
    bool handedOn = false;    // the viewer ended at once with success: it passed the copy on
    bool lastResort = false;  // our own viewer: no other one takes the copy from it
};

// A viewer that ended with success sooner than kHandOffTime after its start.
bool HandedOn(const Copy& copy, int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::chrono::steady_clock::now() - copy.started < kHandOffTime;
}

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
    // Each copy has a directory of its own, so that it keeps the report's own name, which is
    // what the viewer shows.
    static unsigned serial = 0;
    std::string place;
    bool made = false;
    for (int attempt = 0; attempt < 100 && !made; ++attempt) {
        place = directory + "/" + OwnPrefix() + std::to_string(++serial);
        made = mkdir(place.c_str(), 0700) == 0;
        if (!made && errno != EEXIST) {
            break;
        }
    }
    if (!made) {
        close(from);
        return std::nullopt;
    }
    const std::string copy = place + "/" + BaseName(file);
    int to = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (to < 0) {
        close(from);
        rmdir(place.c_str());
        return std::nullopt;
    }
    bool copied = CopyFile(from, to);
    close(from);
    if (close(to) != 0 || !copied) {
        RemoveViewerCopy(copy);
        return std::nullopt;
    }
    return copy;
}

void RemoveViewerCopy(const std::string& copy) {
    unlink(copy.c_str());
    auto slash = copy.find_last_of('/');
    if (slash != std::string::npos) {
        rmdir(copy.substr(0, slash).c_str());
    }
}

void GiveCopyToViewer(const std::string& copy, pid_t viewer, bool lastResort) {
    Copy given{copy, viewer, std::chrono::steady_clock::now()};
    given.lastResort = lastResort;
    Copies().push_back(given);
}

std::vector<std::string> TakeCopiesOfFailedViewers(bool* young) {
    std::vector<std::string> failed;
    *young = false;
    const auto now = std::chrono::steady_clock::now();
    auto& copies = Copies();
    for (auto it = copies.begin(); it != copies.end();) {
        const bool recent = now - it->started < kHandOffTime && !it->lastResort;
        int status = 0;
        if (!recent || it->viewer <= 0 || waitpid(it->viewer, &status, WNOHANG) != it->viewer) {
            *young = *young || recent;
            ++it;
            continue;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            it->viewer = 0;  // ended and reaped
            it->handedOn = true;
            ++it;
            continue;
        }
        failed.push_back(it->path);
        it = copies.erase(it);
    }
    return failed;
}

int RemoveEndedViewersCopies() {
    auto& copies = Copies();
    for (auto it = copies.begin(); it != copies.end();) {
        int status = 0;
        if (it->viewer > 0) {
            if (waitpid(it->viewer, &status, WNOHANG) == 0) {
                ++it;
                continue;
            }
            it->handedOn = HandedOn(*it, status);
        }
        if (!it->handedOn) {
            RemoveViewerCopy(it->path);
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
        // copy with our process id that we did not make is an earlier program's.
        bool keep = false;
        if (owner == getpid()) {
            for (const Copy& copy : Copies()) {
                keep = keep ||
                       copy.path.compare(directory.size() + 1, name.size() + 1, name + "/") == 0;
            }
        } else {
            keep = kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM;
        }
        if (!keep) {
            // The directory is ours alone, so nothing in it leads elsewhere.
            std::error_code ignored;
            std::filesystem::remove_all(directory + "/" + name, ignored);
        }
    }
    closedir(listing);
}

}  // namespace platform::desktop
