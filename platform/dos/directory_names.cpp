#include "directory_names.h"

#include <algorithm>
#include <optional>

#include "host_files.h"

namespace platform::dos {
namespace {

// The one directory whose names are kept: nearly every name the programs use is in the
// current directory.
struct KeptNames {
    std::string directory;
    HostInfo identity;  // the directory the path led to when it was read
    std::optional<int> watch;
    std::vector<std::string> names;
};

KeptNames& Kept() {
    static KeptNames kept;
    return kept;
}

// Brings the kept names up to date by the changes the watch has seen; false when they can no
// longer be.
bool BringUpToDate(KeptNames& kept, const std::string& directory) {
    if (!kept.watch || kept.directory != directory) {
        return false;
    }
    // The path may lead elsewhere now (a directory above it renamed) without an event on the
    // directory watched.
    HostInfo now;
    std::vector<HostEntryChange> changes;
    if (!HostStat(directory, &now) || !now.SameFileAs(kept.identity) ||
        !HostDirectoryChanges(*kept.watch, &changes)) {
        return false;
    }
    // Each name ends as its last change left it, whatever of the changes the first reading saw.
    for (const HostEntryChange& change : changes) {
        auto at = std::find(kept.names.begin(), kept.names.end(), change.name);
        if (change.added && at == kept.names.end()) {
            kept.names.push_back(change.name);
        } else if (!change.added && at != kept.names.end()) {
            kept.names.erase(at);
        }
    }
    return true;
}

}  // namespace

const std::vector<std::string>& DirectoryNames(const std::string& path) {
    // "dir/" and "dir" are the same directory (find patterns give the one, names the other).
    const std::string directory =
        path.size() > 1 && path.back() == '/' && path[path.size() - 2] != ':'
            ? path.substr(0, path.size() - 1)
            : path;
    KeptNames& kept = Kept();
    if (BringUpToDate(kept, directory)) {
        return kept.names;
    }
    if (kept.watch) {
        HostUnwatchDirectory(*kept.watch);
    }
    kept.directory = directory;
    kept.identity = HostInfo{};
    // The watch first, then the reading: a change while it is read shows as a change after.
    kept.watch = HostStat(directory, &kept.identity) ? HostWatchDirectory(directory) : std::nullopt;
    kept.names = HostListDirectory(directory);
    return kept.names;
}

}  // namespace platform::dos
