/*
 * Keeps the table of 26 drive letters and turns DOS names into host paths and back. One
 * process-wide DriveMap holds the state; Map() fills it on first use, from the host's default
 * drives and then from the settings file. Resolve parses a name, picks its drive, joins it to that
 * drive's current directory and walks down the disk to find each component's real spelling;
 * ResolveExisting turns the outcome into a DOS error. The current drive is derived from the
 * process's working directory, with the last drive entered as the preferred answer. Roots are
 * stored in canonical form, because drives are matched by comparing path text.
 */
#include "drive_map.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "desktop/xdg_paths.h"
#include "directory_names.h"
#include "dos_path.h"
#include "drive_settings.h"
#include "platform/dos.h"

namespace platform::dos {
namespace {

// `type` and `freeBytes` are overrides that stay unset when the settings do not mention them.
// `directory` is only a remembered value and may be out of date, so CurrentDirectoryOf checks it
// again before using it.
struct Drive {
    bool mapped = false;
    std::string root;      // canonical; empty until a scratch root is made
    bool scratch = false;  // configured without a root: a private empty directory on first use
    std::optional<UINT> type;
    std::optional<std::uint64_t> freeBytes;
    std::string directory;  // where it was left while another drive is current; "" = its root
};

struct DriveMap {
    bool loaded = false;
    std::array<Drive, kDriveCount> drives;
    int preferred = -1;  // the drive the program last made current
    bool systemGiven = false;
    std::optional<std::string> systemDirectory;
    std::vector<std::string> scratchRoots;
};

// Gives the map without loading it. Reset and exit cleanup need this, since going through Map()
// would read the settings file just to throw the result away; lookups use Map().
DriveMap& TheMap() {
    static DriveMap map;
    return map;
}

// Roots and paths are canonical: a root ends in '/' only when it is a whole file system ("/",
// "C:/").
bool IsUnder(const std::string& path, const std::string& root) {
    const std::size_t prefix = HostRootLength(root);
    if (path.size() < root.size() || !HostSamePrefix(path, root, prefix) ||
        path.compare(prefix, root.size() - prefix, root, prefix) != 0) {
        return false;
    }
    // The character after the root must be a separator, or the text match could end inside a name.
    // With root "/srv/a", "/srv/a/b" has '/' at index 6 and lies under it, while "/srv/ab" has 'b'
    // there and does not.
    return path.size() == root.size() || root.back() == '/' || path[root.size()] == '/';
}

std::vector<std::string> SplitHostPath(const std::string& relative) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) {
            end = relative.size();
        }
        if (end > start) {
            parts.push_back(relative.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// The components of `path` below `root` (which it lies under).
std::vector<std::string> Below(const std::string& path, const std::string& root) {
    // The remainder may start with '/', which SplitHostPath drops: "/srv/a/b/c" below "/srv/a"
    // leaves "/b/c" and gives b and c.
    return SplitHostPath(path.substr(root.size()));
}

std::string WorkingDirectory() {
    return HostWorkingDirectory();
}

bool IsDirectory(const std::string& path) {
    HostInfo info;
    return HostStat(path, &info) && info.directory;
}

// Lexically: "." and empty parts dropped, ".." taking one part back (never above the root of
// its file system, "/" or "C:/").
std::string NormalizeLexically(const std::string& absolute) {
    // The prefix is the part before the root's slash: nothing for "/", "C:" for "C:/". It is kept
    // out of the split so that ".." cannot remove it.
    const std::size_t prefix = HostRootLength(absolute);
    std::vector<std::string> parts;
    for (std::string& part : SplitHostPath(absolute.substr(prefix))) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(std::move(part));
    }
    std::string result = absolute.substr(0, prefix);
    for (const std::string& part : parts) {
        result += "/" + part;
    }
    // When no part is left, the slash is put back, so "/a/.." becomes "/" and not an empty string.
    return result.size() == prefix ? result + "/" : result;
}

// The drives still name these directories afterwards, so call this only when the map is about to
// be replaced or the process is ending.
void RemoveScratchRoots(DriveMap& map) {
    for (const std::string& root : map.scratchRoots) {
        HostRemoveDirectory(root);  // only when the program left it empty
    }
    map.scratchRoots.clear();
}

void RemoveScratchRootsAtExit() {
    RemoveScratchRoots(TheMap());
}

// `letter` is an index, 0 for A:. A fixed root of the host wins over the one asked for. Without a
// root the drive keeps the one it has; if it has none, the root stays empty and DriveRoot makes a
// directory on first use.
void ApplyRoot(Drive& drive, int letter, const std::optional<std::string>& root) {
    drive.mapped = true;
    if (const auto fixed = HostFixedRoot(letter)) {
        drive.root = *fixed;
        drive.scratch = false;
        return;
    }
    if (root) {
        drive.root = CanonicalPath(*root);
        drive.scratch = false;
        // The remembered directory belonged to the old root.
        drive.directory.clear();
    } else if (drive.root.empty()) {
        drive.scratch = true;
    }
}

void Load(DriveMap& map) {
    // Set before the early returns below, so that a missing settings file is not looked for again
    // on each call.
    map.loaded = true;
    // Defaults come first, because a settings line without root= keeps the root the drive already
    // has.
    for (const auto& [letter, root] : HostDefaultDrives()) {
        map.drives[letter].mapped = true;
        map.drives[letter].root = CanonicalPath(root);
    }
    const std::string home = desktop::HomeDirectory();
    const std::string config = desktop::ConfigHome();
    if (config.empty()) {
        return;
    }
    const std::string file = JoinHostPath(config, "tallimo/drives");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const DriveSettings settings = ParseDriveSettings(text, home);
    for (const std::string& warning : settings.warnings) {
        std::fprintf(stderr, "tallimo: %s: %s; the line is skipped\n", file.c_str(),
                     warning.c_str());
    }
    for (const DriveLine& line : settings.drives) {
        Drive& drive = map.drives[line.drive];
        ApplyRoot(drive, line.drive, line.root);
        // Type and free space are replaced even when the line leaves them out, unlike the root.
        // After "D: type=removable root=/media/usb", a second line "D: free=1000" keeps the root
        // but clears the type.
        drive.type = line.type;
        drive.freeBytes = line.freeBytes;
    }
    map.systemGiven = settings.systemGiven;
    if (settings.systemDirectory) {
        map.systemDirectory = CanonicalPath(*settings.systemDirectory);
    }
}

DriveMap& Map() {
    DriveMap& map = TheMap();
    if (!map.loaded) {
        Load(map);
    }
    return map;
}

// A scratch drive's directory: made in the temporary directory on first use, removed again
// (when empty) by ResetDriveMap and at exit.
bool MakeScratchRoot(DriveMap& map, int drive) {
    static bool cleanupRegistered = false;
    const auto made =
        HostMakeTemporaryDirectory(std::string("tallimo-drive-") + static_cast<char>('A' + drive));
    if (!made) {
        return false;
    }
    // Registered once per process, even across ResetDriveMap. The map was constructed before this
    // registration, so at exit the handler runs before the map is destroyed.
    if (!cleanupRegistered) {
        std::atexit(RemoveScratchRootsAtExit);
        cleanupRegistered = true;
    }
    map.drives[drive].root = CanonicalPath(*made);
    // The list is what cleanup goes by, so only directories made here are removed, never a
    // configured root.
    map.scratchRoots.push_back(map.drives[drive].root);
    return true;
}

// The entry of `directory` that `name` stands for: the exact name when it exists, else the
// first (in byte order) that equals it without regard to case; "" when none does.
std::string FindEntry(const std::string& directory, const std::string& name) {
    if (const auto stored = HostStoredName(JoinHostPath(directory, name))) {
        return *stored;
    }
    // The whole listing is scanned and the smallest match kept, so the answer does not depend on
    // the order of the listing. With "Readme" and "README" on disk, "readme" finds "README", since
    // 'E' sorts before 'e'.
    std::string best;
    for (const std::string& candidate : DirectoryNames(directory)) {
        if (SameNameIgnoringCase(candidate, name) && (best.empty() || candidate < best)) {
            best = candidate;
        }
    }
    return best;
}

}  // namespace

std::string JoinHostPath(const std::string& directory, const std::string& name) {
    // An empty directory adds no slash, so a relative name stays relative; a root such as "/"
    // already ends in one.
    if (directory.empty() || directory.back() == '/') {
        return directory + name;
    }
    return directory + "/" + name;
}

std::string ParentDirectory(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return path;
    }
    // Cutting at the root's own slash keeps it: "/usr" gives "/" and "C:/x" gives "C:/", while
    // "/usr/lib" gives "/usr".
    return slash == HostRootLength(path) ? path.substr(0, slash + 1) : path.substr(0, slash);
}

std::string CanonicalPath(const std::string& path) {
    std::string absolute = HostSeparators(path);
    if (!HostIsAbsolute(absolute)) {
        absolute = JoinHostPath(WorkingDirectory(), absolute);
    }
    // This runs before links are resolved, so "/a/link/.." is "/a" wherever the link points.
    absolute = NormalizeLexically(absolute);
    // Resolve links for the longest part that exists, keep the rest as written.
    const std::size_t prefix = HostRootLength(absolute);
    std::string head = absolute;
    std::string tail;
    // Each failed round moves one component from `head` to `tail`. If "/srv/link" points to
    // "/data" and holds no "new", then "/srv/link/new/a.txt" collects "a.txt", then "new/a.txt",
    // and ends as "/data/new/a.txt".
    while (true) {
        if (const auto resolved = HostRealPath(head)) {
            return tail.empty() ? *resolved : JoinHostPath(*resolved, tail);
        }
        // Only the root is left and even that did not resolve, so the lexical form is the answer;
        // this also ends the loop.
        if (head.size() == prefix + 1) {
            return absolute;
        }
        const std::size_t slash = head.rfind('/');
        const std::string last = head.substr(slash + 1);
        tail = tail.empty() ? last : last + "/" + tail;
        head = slash == prefix ? head.substr(0, prefix + 1) : head.substr(0, slash);
    }
}

int CurrentDrive() {
    return CurrentDriveOf(WorkingDirectory());
}

int CurrentDriveOf(const std::string& cwd) {
    DriveMap& map = Map();
    if (cwd.empty()) {
        return kDriveZ;
    }
    // The preferred drive wins even over a longer root. With C: at "/home/u" and D: at
    // "/home/u/dos", a program that entered C: stays on C: inside "/home/u/dos"; without a
    // preference D: is chosen.
    if (map.preferred >= 0) {
        const Drive& preferred = map.drives[map.preferred];
        if (preferred.mapped && !preferred.root.empty() && IsUnder(cwd, preferred.root)) {
            return map.preferred;
        }
    }
    int best = kDriveZ;
    std::size_t bestLength = 0;
    for (int d = 0; d < kDriveCount; ++d) {
        const Drive& drive = map.drives[d];
        // A scratch drive whose directory has not been made has an empty root and cannot hold the
        // working directory. The strict comparison gives equal roots to the lower letter.
        if (drive.mapped && !drive.root.empty() && IsUnder(cwd, drive.root) &&
            (drive.root.size() > bestLength || (d == kDriveZ && bestLength == 0))) {
            best = d;
            bestLength = drive.root.size();
        }
    }
    return best;
}

bool DriveMapped(int drive) {
    // The range check comes first, so out-of-range numbers get false instead of indexing the
    // array; the setting getters below rely on it.
    return drive >= 0 && drive < kDriveCount && Map().drives[drive].mapped;
}

std::optional<std::string> DriveRoot(int drive) {
    if (!DriveMapped(drive)) {
        return std::nullopt;
    }
    DriveMap& map = Map();
    // Asking for the root creates the directory of a drive that has none. If that fails the root
    // stays empty, and the next call tries again.
    if (map.drives[drive].root.empty() && !MakeScratchRoot(map, drive)) {
        return std::nullopt;
    }
    return map.drives[drive].root;
}

std::optional<std::string> CurrentDirectoryOf(int drive) {
    const auto root = DriveRoot(drive);
    if (!root) {
        return std::nullopt;
    }
    // The live working directory is used here rather than the remembered one, so a change made
    // outside EnterDirectory is seen too.
    if (drive == CurrentDrive()) {
        const std::string cwd = WorkingDirectory();
        if (cwd.empty()) {
            return std::nullopt;  // the working directory was removed: nothing is current
        }
        if (IsUnder(cwd, *root)) {
            return cwd;
        }
    }
    const std::string& left = Map().drives[drive].directory;
    // The directory may have been deleted or the drive given another root since it was remembered;
    // either way the drive falls back to its root.
    if (!left.empty() && IsUnder(left, *root) && IsDirectory(left)) {
        return left;
    }
    return root;
}

int EnterDirectory(int drive, const std::string& hostDirectory) {
    DriveMap& map = Map();
    const int current = CurrentDrive();
    // The old drive's directory has to be saved before the change, because it is read from the
    // working directory. Names such as "C:x" start from it while another drive is current.
    if (current != drive) {
        if (auto left = CurrentDirectoryOf(current)) {
            map.drives[current].directory = *left;
        }
    }
    // On failure `preferred` keeps its value, so the current drive does not change.
    if (const int error = HostChangeDirectory(hostDirectory); error != DOS_OK) {
        return error;
    }
    map.preferred = drive;
    map.drives[drive].directory = hostDirectory;
    return DOS_OK;
}

std::optional<UINT> DriveTypeSetting(int drive) {
    return DriveMapped(drive) ? Map().drives[drive].type : std::nullopt;
}

std::optional<std::uint64_t> DriveFreeSetting(int drive) {
    return DriveMapped(drive) ? Map().drives[drive].freeBytes : std::nullopt;
}

std::optional<std::optional<std::string>> SystemDirectorySetting() {
    DriveMap& map = Map();
    if (!map.systemGiven) {
        return std::nullopt;
    }
    // An empty inner optional still makes a non-empty outer one, which keeps "none" apart from
    // "not set".
    return map.systemDirectory;
}

Resolved Resolve(const char* dosName, bool wildcards) {
    Resolved result;
    if (dosName == nullptr) {
        result.error = ERROR_INVALID_NAME;
        return result;
    }
    const DosPathParse parse = ParseDosPath(dosName);
    if (parse.error != DOS_OK) {
        result.error = parse.error;
        return result;
    }
    if (parse.path.lastHasWildcards && !wildcards) {
        result.error = ERROR_INVALID_NAME;
        return result;
    }
    result.lastHasWildcards = parse.path.lastHasWildcards;

    // A bare name in the current directory, the name the programs use for nearly every file:
    // the working directory is asked once, and its components are the disk's own already, so
    // the walk starts there instead of at the drive's root.
    const std::string cwd = parse.path.drive < 0 ? WorkingDirectory() : std::string();
    result.drive = parse.path.drive >= 0 ? parse.path.drive : CurrentDriveOf(cwd);
    const auto root = DriveRoot(result.drive);
    if (!root) {
        result.error = ERROR_INVALID_DRIVE;
        return result;
    }
    // "." and ".." are left out because they are not entries to look up, and a working directory
    // outside the drive's root has no components below it.
    const bool bare = parse.path.drive < 0 && !parse.path.absolute &&
                      parse.path.components.size() == 1 && parse.path.components[0] != "." &&
                      parse.path.components[0] != ".." && !cwd.empty() && IsUnder(cwd, *root);
    std::vector<std::string> base;
    if (bare) {
        base = Below(cwd, *root);
    } else if (!parse.path.absolute) {
        // Reached by names such as "sub\x.txt" or "D:x.txt", which start from the directory
        // current on their drive.
        const auto current = CurrentDirectoryOf(result.drive);
        if (!current) {
            result.error = ERROR_PATH_NOT_FOUND;
            return result;
        }
        base = Below(*current, *root);
    }
    // With root "/srv/d" and working directory "/srv/d/games", the bare name "save.dat" has base
    // {games} and `known` 1, so only "save.dat" is looked up. This needs WalkComponents to keep
    // the base and append the one name.
    const std::size_t known = bare ? base.size() : 0;  // components known to exist as written
    result.components = WalkComponents(std::move(base), parse.path.components);

    // Down from the root (or the working directory): each component that exists takes the case
    // it has on disk.
    std::string path = bare ? cwd : *root;
    // From here on `present` says whether `path` exists so far; once it is false, the remaining
    // components are appended as given without a lookup.
    bool present = bare || IsDirectory(path);
    result.parentExists = present;
    for (std::size_t i = known; i < result.components.size(); ++i) {
        std::string& component = result.components[i];
        const bool last = i + 1 == result.components.size();
        // A pattern is not looked up, even if a host file has '*' in its name, so `exists` stays
        // false for it.
        if (present && !(last && result.lastHasWildcards)) {
            // Where names ignore case (Windows), a name found as written may still be stored in
            // another case, so only a file system that keeps case can skip the search.
            if (HostCaseSensitive() && HostStat(JoinHostPath(path, component), &result.info)) {
                path = JoinHostPath(path, component);  // there as written: no search for its case
            } else {
                const std::string actual = FindEntry(path, component);
                if (!actual.empty()) {
                    component = actual;
                    path = JoinHostPath(path, component);
                    present = HostStat(path, &result.info);  // a dangling link is not there
                } else {
                    present = false;
                    path = JoinHostPath(path, component);
                }
            }
        } else {
            present = false;
            path = JoinHostPath(path, component);
        }
        if (!last) {
            // A file in the middle of a name ends the search like a missing directory. For
            // "D:\GAMES\NEW.DAT" with only "Games" on disk, the first round sets `parentExists`
            // and the second clears `present`, giving a host path ending in "Games/NEW.DAT" that
            // can be created.
            present = present && result.info.directory;
            result.parentExists = present;
        }
    }
    result.hostPath = path;
    result.exists = present;
    // The loop did not run for the drive's root itself, so its information is fetched here.
    if (result.components.empty()) {
        HostStat(path, &result.info);
    }
    return result;
}

int ResolveExisting(const char* dosName, Must must, Resolved* resolved, bool wildcards) {
    *resolved = Resolve(dosName, wildcards);
    // The order of the checks decides the answer: a missing directory is reported before a missing
    // file, so "D:\NODIR\X" gives ERROR_PATH_NOT_FOUND even with Must::Exist.
    if (const int error = NameError(*resolved); error != DOS_OK) {
        return error;
    }
    if (!resolved->parentExists) {
        return ERROR_PATH_NOT_FOUND;
    }
    if (must == Must::Exist && !resolved->exists) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (must == Must::BeDirectory && (!resolved->exists || !resolved->info.directory)) {
        return ERROR_PATH_NOT_FOUND;
    }
    return DOS_OK;
}

int NameError(const Resolved& resolved) {
    if (resolved.error == ERROR_INVALID_DRIVE) {
        return ERROR_PATH_NOT_FOUND;
    }
    return resolved.error;
}

}  // namespace platform::dos

namespace platform {

using namespace dos;

std::optional<std::string> ToHostPath(const char* dosName) {
    // Wildcards are refused here, but the file need not exist: a name for a new file gets its path
    // too.
    const Resolved resolved = Resolve(dosName);
    if (resolved.error != DOS_OK) {
        return std::nullopt;
    }
    return resolved.hostPath;
}

std::optional<std::string> ToDosPath(const std::string& hostPath) {
    if (hostPath.empty() || hostPath.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // Links are resolved because the roots had theirs resolved; otherwise a path through a link
    // would miss its drive.
    const std::string path = CanonicalPath(hostPath);
    DriveMap& map = Map();
    int best = -1;
    std::size_t bestLength = 0;
    for (int d = 0; d < kDriveCount; ++d) {
        const Drive& drive = map.drives[d];
        if (!drive.mapped || drive.root.empty() || !IsUnder(path, drive.root)) {
            continue;
        }
        // The longest root gives the shortest DOS name, so here `preferred` only breaks ties,
        // unlike in CurrentDriveOf. With C: at "/home/u" and Z: at "/", "/home/u/a/b.txt" becomes
        // "C:\a\b.txt".
        if (best < 0 || drive.root.size() > bestLength ||
            (drive.root.size() == bestLength && d == map.preferred)) {
            best = d;
            bestLength = drive.root.size();
        }
    }
    if (best < 0) {
        return std::nullopt;
    }
    std::string dos = std::string(1, static_cast<char>('A' + best)) + ":\\";
    const std::vector<std::string> parts = Below(path, map.drives[best].root);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A host name with a backslash or a colon has no DOS spelling.
        if (parts[i].find_first_of("\\:") != std::string::npos) {
            return std::nullopt;
        }
        // The first part gets no separator, since the drive prefix already ends in a backslash.
        dos += (i == 0 ? "" : "\\") + parts[i];
    }
    return dos;
}

void ConfigureDrive(const DriveSetting& setting) {
    char letter = setting.letter;
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'Z') {
        return;
    }
    const int index = letter - 'A';
    // Map() reads the settings file before this change is made, so the call overrides the file and
    // is not overwritten by a later load.
    Drive& drive = Map().drives[index];
    ApplyRoot(drive, index, setting.root);
    drive.type = setting.type;
    drive.freeBytes = setting.freeBytes;
}

void SetSystemDirectory(std::optional<std::string> hostDirectory) {
    DriveMap& map = Map();
    map.systemGiven = true;
    // An empty argument means "none", so an earlier directory must not survive.
    map.systemDirectory.reset();
    if (hostDirectory) {
        map.systemDirectory = CanonicalPath(*hostDirectory);
    }
}

void ResetDriveMap() {
    DriveMap& map = TheMap();
    // This must come before the assignment, which drops the list of scratch directories. The fresh
    // map is not loaded, so the next lookup reads the settings file again and earlier
    // ConfigureDrive calls are forgotten.
    RemoveScratchRoots(map);
    map = DriveMap{};
}

}  // namespace platform
