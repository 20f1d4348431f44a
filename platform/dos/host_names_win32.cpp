// Paths and names on Windows, through the wide calls.
#include <random>

#include "host_files.h"
#include "host_win32.h"
#include "platform/win32_api.h"

namespace platform::dos {
namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "C:\dir\" as Windows gives it: '/' separators, the drive in upper case, no '/' at the end
// but the root's.
std::string FromSystem(const std::wstring& path) {
    // The separators are changed first, because the loop below looks only for '/'.
    std::string result = HostSeparators(Narrow(path));
    if (result.size() >= 2 && IsLetter(result[0]) && result[1] == ':') {
        result[0] = UpperLetter(result[0]);
    }
    // The limit of 3 spares the root: "C:/dir/" becomes "C:/dir", while "C:/" stays.
    while (result.size() > 3 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

// A handle that reads what a name leads to (a directory as well) and keeps no one from anything.
HANDLE OpenForFacts(const std::string& path) {
    // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS. Links are followed,
    // since FILE_FLAG_OPEN_REPARSE_POINT is not given. The caller closes the handle.
    return CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Call this straight after the failed call: another system call in between may replace the error.
int LastError() {
    return ErrorFromWin32(GetLastError());
}

}  // namespace

// The '/' is not counted, so what follows the root starts with '/' as a Linux path does: "C:/dir"
// gives 2 and leaves "/dir". "C:dir", "/dir" and "//server/share" give 0, and so does "C:\dir"
// until HostSeparators has changed it.
std::size_t HostRootLength(const std::string& path) {
    return path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '/' ? 2 : 0;
}

bool HostIsAbsolute(const std::string& path) {
    return HostRootLength(path) == 2;
}

std::string HostSeparators(const std::string& path) {
    std::string result = path;
    for (char& c : result) {
        if (c == '\\') {
            c = '/';
        }
    }
    return result;
}

// Both strings must hold at least length characters, as neither size is checked. Case is ignored
// for ASCII letters only, so "c:" matches "C:".
bool HostSamePrefix(const std::string& path, const std::string& root, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (UpperLetter(path[i]) != UpperLetter(root[i])) {
            return false;
        }
    }
    return true;
}

std::string HostWorkingDirectory() {
    // Asked with no buffer, the call returns the size needed with the ending null; the second call
    // returns the length without it.
    const ::DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) {
        return {};
    }
    std::wstring buffer(size, L'\0');
    const ::DWORD length = GetCurrentDirectoryW(size, buffer.data());
    // A length of size or more means that the directory changed to a longer one between the two
    // calls.
    if (length == 0 || length >= size) {
        return {};
    }
    buffer.resize(length);
    const std::string directory = FromSystem(buffer);
    // A current directory that can no longer be found gives an empty string, the same answer as a
    // failed call.
    return GetFileAttributesW(buffer.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string()
                                                                         : directory;
}

int HostChangeDirectory(const std::string& directory) {
    if (!SetCurrentDirectoryW(Wide(directory).c_str())) {
        return GetLastError() == ERROR_ACCESS_DENIED ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
    }
    return DOS_OK;
}

// The path is taken from an open handle, so links are already resolved; a name that does not exist
// cannot be opened and gives nullopt.
std::optional<std::string> HostRealPath(const std::string& path) {
    HANDLE handle = OpenForFacts(path);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::wstring buffer(MAX_PATH, L'\0');
    ::DWORD length = GetFinalPathNameByHandleW(
        handle, buffer.data(), static_cast<::DWORD>(buffer.size()), VOLUME_NAME_DOS);
    // When the buffer is too small, the call returns the size it needs instead of a length, and
    // one retry with a larger buffer follows.
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, buffer.data(),
                                           static_cast<::DWORD>(buffer.size()), VOLUME_NAME_DOS);
    }
    CloseHandle(handle);
    // This covers a failure of either call, and a path that grew again before the retry.
    if (length == 0 || length >= buffer.size()) {
        return std::nullopt;
    }
    buffer.resize(length);
    // "\\?\C:\dir": the long-path prefix goes; a path with no drive letter (a share) is kept
    // as the caller wrote it.
    const std::wstring prefix = L"\\\\?\\";
    if (buffer.compare(0, prefix.size(), prefix) == 0) {
        buffer.erase(0, prefix.size());
    }
    const std::string result = FromSystem(buffer);
    // "\\?\C:\dir" has become "C:/dir" and is returned. A share, "\\?\UNC\server\share", has
    // become "UNC/server/share", which is not absolute, so the caller's path is returned instead.
    return HostIsAbsolute(result) ? result : HostSeparators(path);
}

std::optional<std::string> HostMakeTemporaryDirectory(const std::string& prefix) {
    wchar_t base[MAX_PATH + 1];
    const ::DWORD length = GetTempPathW(MAX_PATH + 1, base);
    // On success the length leaves out the ending null, so a value above MAX_PATH means that the
    // buffer was too small.
    if (length == 0 || length > MAX_PATH) {
        return std::nullopt;
    }
    std::mt19937_64 random(std::random_device{}() ^ GetCurrentProcessId() ^ GetTickCount64());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = prefix + "-" + std::to_string(random() % 1000000000);
        // GetTempPathW ends its path with a backslash, so the name is added without a separator.
        const std::wstring path = std::wstring(base, length) + Wide(name);
        // CreateDirectoryW tests and takes the name in one step, so two programs that draw the
        // same number cannot share a directory. Only a name already in use is worth another draw;
        // any other error would come back each time.
        if (CreateDirectoryW(path.c_str(), nullptr)) {
            return FromSystem(path);
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool HostCaseSensitive() {
    return false;
}

// OpenForFacts follows links, so these are the facts of the target, as with stat on Linux.
bool HostStat(const std::string& path, HostInfo* info) {
    HANDLE handle = OpenForFacts(path);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool known = InfoOfHandle(handle, info);
    CloseHandle(handle);
    return known;
}

// Windows ignores the read-only attribute of a directory; files keep it.
bool HostWriteProtected(const std::string&, const HostInfo& info) {
    return info.readOnly && !info.directory;
}

// The search returns the name as the directory holds it: asking for "C:/dir/readme.txt" may give
// "README.TXT". It reports a link's own entry, so a link without a target is found too.
std::optional<std::string> HostStoredName(const std::string& path) {
    if (path.find_first_of("*?") != std::string::npos) {
        return std::nullopt;  // a search pattern, not a name
    }
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(Wide(path).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    FindClose(search);
    return Narrow(entry.cFileName);
}

// A directory that cannot be searched gives an empty list, as on Linux.
std::vector<std::string> HostListDirectory(const std::string& directory) {
    std::vector<std::string> names;
    std::string pattern = directory;
    if (pattern.empty() || pattern.back() != '/') {
        pattern += '/';
    }
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(Wide(pattern + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    // FindFirstFileW has already filled in the first entry, so it is handled before FindNextFileW
    // is called.
    do {
        const std::string name = Narrow(entry.cFileName);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

int HostDeleteFile(const std::string& path) {
    return DeleteFileW(Wide(path).c_str()) ? DOS_OK : LastError();
}

int HostRemoveForScratch(const std::string& path) {
    const std::wstring wide = Wide(path);
    // For a link, these are the attributes of the link itself, not those of its target.
    const ::DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return DOS_OK;
    }
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // A link to a directory is removed as a directory entry; a real directory stays.
        if (!link) {
            return ERROR_ACCESS_DENIED;
        }
        return RemoveDirectoryW(wide.c_str()) ? DOS_OK : LastError();
    }
    // A file that vanished after the attributes were read counts as removed.
    if (!DeleteFileW(wide.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        return LastError();
    }
    return DOS_OK;
}

// Windows has no FIFOs on disk; what may stand on the name besides a file or a directory is a
// link, which goes (never its target).
int HostRemoveUnlessFile(const std::string& path) {
    const std::wstring wide = Wide(path);
    const ::DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return DOS_OK;
    }
    // A link to a directory is itself a directory entry, which DeleteFileW refuses;
    // RemoveDirectoryW takes away the link and leaves the target's contents alone.
    const BOOL removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                             ? RemoveDirectoryW(wide.c_str())
                             : DeleteFileW(wide.c_str());
    return removed || GetLastError() == ERROR_FILE_NOT_FOUND ? DOS_OK : LastError();
}

int HostMakeDirectory(const std::string& path) {
    if (!CreateDirectoryW(Wide(path).c_str(), nullptr)) {
        // A name already in use is reported as access denied, the same code as on Linux.
        return GetLastError() == ERROR_ALREADY_EXISTS ? ERROR_ACCESS_DENIED : LastError();
    }
    return DOS_OK;
}

int HostRemoveDirectory(const std::string& path) {
    return RemoveDirectoryW(Wide(path).c_str()) ? DOS_OK : LastError();
}

// A name that changes only its case goes through a passing name: not every file system (Wine's
// among them) takes a rename onto what it sees as the same name.
bool OnlyTheCaseDiffers(const std::wstring& from, const std::wstring& to) {
    // Identical names are excluded and take the ordinary rename. Whole paths are compared, so a
    // difference in the case of a directory part counts as well.
    return from != to && _wcsicmp(from.c_str(), to.c_str()) == 0;
}

int HostRenameNoReplace(const std::string& from, const std::string& to) {
    const std::wstring source = Wide(from), target = Wide(to);
    if (OnlyTheCaseDiffers(source, target)) {
        // "C:/readme.txt" to "C:/README.TXT" passes through "C:/readme.txt.~case". Neither move
        // may replace a file, so a passing name already in use makes the first one fail with the
        // source unchanged.
        const std::wstring passing = source + L".~case";
        if (!MoveFileExW(source.c_str(), passing.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return LastError();
        }
        if (!MoveFileExW(passing.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            // The error is read before the file is moved back to its old name, because that move
            // may replace it.
            const int error = LastError();
            MoveFileExW(passing.c_str(), source.c_str(), MOVEFILE_WRITE_THROUGH);
            return error;
        }
        return DOS_OK;
    }
    // Without MOVEFILE_REPLACE_EXISTING the system itself refuses an existing target, so no
    // separate check is needed here.
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const ::DWORD error = GetLastError();
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? ERROR_ACCESS_DENIED
                                                                           : ErrorFromWin32(error);
    }
    return DOS_OK;
}

int HostRenameReplacing(const std::string& from, const std::string& to) {
    if (!MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return LastError();
    }
    return DOS_OK;
}

// MOVEFILE_WRITE_THROUGH has put the renamed entry on the disk already.
void HostCommitDirectory(const std::string&) {}

}  // namespace platform::dos
