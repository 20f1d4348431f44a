// Find first / find next. The first call lists the whole directory at once, sorted by name
// (without regard to case), so the order is the same on every run and deleting the files found
// while the search goes on is safe. "." and ".." are never listed.
//
// The attribute filter is DOS's: ordinary files (read-only and archive included) are always
// found; hidden, system and directory entries only when their bit is asked for.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "directory_names.h"
#include "dos_date.h"
#include "dos_path.h"
#include "drive_map.h"
#include "file_attributes.h"
#include "platform/dos.h"
#include "wildcard.h"

namespace platform {

using namespace dos;

namespace {

struct Search {
    std::vector<FindData> entries;
    std::size_t next = 0;
};

// Searches a program leaves unfinished are dropped, oldest first, beyond this many.
constexpr std::size_t kMaxSearches = 64;

struct Searches {
    std::map<std::uint64_t, Search> live;
    std::uint64_t nextId = 1;
};

Searches& TheSearches() {
    static Searches searches;
    return searches;
}

bool Wanted(BYTE found, BYTE asked) {
    constexpr BYTE kSpecial = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
    return (found & kSpecial & ~asked) == 0;
}

// By name without regard to case, names that differ only in case in their own order. Each name's
// capitals are made once, not twice in every comparison of the sort (a series' 1,200 month files).
void SortByName(std::vector<FindData>& entries) {
    std::vector<std::pair<std::string, FindData>> keyed;
    keyed.reserve(entries.size());
    for (FindData& found : entries) {
        keyed.emplace_back(UpperAscii(found.name), std::move(found));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : a.second.name < b.second.name;
    });
    entries.clear();
    for (auto& [upper, found] : keyed) {
        entries.push_back(std::move(found));
    }
}

std::vector<FindData> List(const std::string& directory, const std::string& pattern,
                           BYTE attributes) {
    std::vector<FindData> entries;
    for (const std::string& name : DirectoryNames(directory)) {
        if (!MatchDosPattern(pattern, name)) {
            continue;
        }
        const std::string path = JoinHostPath(directory, name);
        HostInfo info;
        if (!HostStat(path, &info)) {
            continue;  // a dangling link
        }
        FindData found;
        found.name = name;
        found.attributes = AttributesOf(name, path, info);
        if (!Wanted(found.attributes, attributes)) {
            continue;
        }
        const DosStamp stamp = StampFromUnix(info.modified);
        found.date = stamp.date;
        found.time = stamp.time;
        found.size = info.size > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<DWORD>(info.size);
        entries.push_back(std::move(found));
    }
    SortByName(entries);
    return entries;
}

void Fill(FindData* target, const FindData& source, std::uint64_t searchId) {
    target->name = source.name;
    target->attributes = source.attributes;
    target->date = source.date;
    target->time = source.time;
    target->size = source.size;
    target->searchId = searchId;
}

}  // namespace

bool MatchesDosPattern(const char* pattern, const char* name) {
    if (pattern == nullptr || name == nullptr) {
        return false;
    }
    return MatchDosPattern(pattern, name);
}

// No match gives ERROR_NO_MORE_FILES, as DOS answers; a directory that does not exist gives
// ERROR_PATH_NOT_FOUND.
int DosFindFirst(const char* dosPattern, BYTE attributes, FindData* found) {
    if (found == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    DosFindClose(found);
    Resolved resolved;
    if (const int error = ResolveExisting(dosPattern, Must::HaveDirectory, &resolved, true);
        error != DOS_OK) {
        return error;
    }
    if (resolved.components.empty()) {
        return ERROR_NO_MORE_FILES;
    }
    const std::string& pattern = resolved.components.back();
    const std::string directory =
        resolved.hostPath.substr(0, resolved.hostPath.size() - pattern.size());
    Search search;
    search.entries = List(directory, pattern, attributes);
    if (search.entries.empty()) {
        return ERROR_NO_MORE_FILES;
    }
    Searches& searches = TheSearches();
    if (search.entries.size() == 1) {
        Fill(found, search.entries[0], 0);
        return DOS_OK;
    }
    if (searches.live.size() >= kMaxSearches) {
        searches.live.erase(searches.live.begin());
    }
    const std::uint64_t id = searches.nextId++;
    search.next = 1;
    Fill(found, search.entries[0], id);
    searches.live.emplace(id, std::move(search));
    return DOS_OK;
}

// A search is forgotten as soon as its last entry has been handed out.
int DosFindNext(FindData* found) {
    if (found == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    Searches& searches = TheSearches();
    auto it = searches.live.find(found->searchId);
    if (found->searchId == 0 || it == searches.live.end()) {
        found->searchId = 0;
        return ERROR_NO_MORE_FILES;
    }
    Search& search = it->second;
    const FindData next = search.entries[search.next++];
    const bool last = search.next >= search.entries.size();
    Fill(found, next, last ? 0 : found->searchId);
    if (last) {
        searches.live.erase(it);
    }
    return DOS_OK;
}

void DosFindClose(FindData* found) {
    if (found == nullptr || found->searchId == 0) {
        return;
    }
    TheSearches().live.erase(found->searchId);
    found->searchId = 0;
}

}  // namespace platform
