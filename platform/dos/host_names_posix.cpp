// Paths and names on Linux.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "dos_errors.h"
#include "host_files.h"
#include "host_posix.h"

namespace platform::dos {

// Both HostStat, which has a path, and the open-file calls, which have a descriptor, fill HostInfo
// through here, so the two describe a file in the same terms.
void FillHostInfo(const struct stat& info, HostInfo* out) {
    out->directory = S_ISDIR(info.st_mode);
    // A FIFO, a socket or a block device leaves directory, regular and device all false; HostOpen
    // refuses such a file.
    out->regular = S_ISREG(info.st_mode);
    out->device = S_ISCHR(info.st_mode);
    out->size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    out->modified = info.st_mtime;
    // Volume and file number together identify the file whatever name led to it; the
    // exclusive-open check turns them back into dev_t and ino_t to look for writers.
    out->volume = static_cast<std::uint64_t>(info.st_dev);
    out->file = static_cast<std::uint64_t>(info.st_ino);
    // Read-only means that owner, group and others all lack the write bit: 0444 and 0555 count,
    // 0644 does not. Whether this process may write is asked separately, in HostWriteProtected.
    out->readOnly = (info.st_mode & 0222) == 0;
}

// There is no drive before the first '/', so the root prefix is empty; on Windows "C:/" gives 2.
std::size_t HostRootLength(const std::string&) {
    return 0;
}

bool HostIsAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// A backslash is an ordinary character in a Linux name, so turning it into '/' would point to
// another file.
std::string HostSeparators(const std::string& path) {
    return path;
}

// HostRootLength is 0 here, so a root prefix has no characters that could differ.
bool HostSamePrefix(const std::string&, const std::string&, std::size_t) {
    return true;
}

std::string HostWorkingDirectory() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) {
        return {};
    }
    return buffer;
}

int HostChangeDirectory(const std::string& directory) {
    if (chdir(directory.c_str()) != 0) {
        return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
    }
    return DOS_OK;
}

// Links, "." and ".." are resolved by realpath, which needs the whole path to exist: a name not
// yet created gives nullopt.
std::optional<std::string> HostRealPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) {
        return std::nullopt;
    }
    return std::string(resolved);
}

std::optional<std::string> HostMakeTemporaryDirectory(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    // Only an absolute TMPDIR is used; an unset, empty or relative one falls back to /tmp.
    std::string pattern = (tmp && *tmp == '/') ? tmp : "/tmp";
    pattern += "/" + prefix + "-XXXXXX";
    // mkdtemp writes over the six X's in place and creates the directory in the same step, so
    // pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    return pattern;
}

bool HostCaseSensitive() {
    return true;
}

// stat follows links, so a link whose target is gone gives false, and info is left untouched.
bool HostStat(const std::string& path, HostInfo* info) {
    struct stat found {};
    if (stat(path.c_str(), &found) != 0) {
        return false;
    }
    FillHostInfo(found, info);
    return true;
}

// Root ignores permission bits, so the bits decide for it as well as access() does.
bool HostWriteProtected(const std::string& path, const HostInfo& info) {
    // A name that another process has just removed or renamed away is not protected: whatever
    // is done with it next finds it gone.
    return info.readOnly || (access(path.c_str(), W_OK) != 0 && errno != ENOENT);
}

// Names here are case sensitive, so one that exists is stored just as it was asked for: "/a/b.txt"
// gives "b.txt". Without a '/', rfind gives npos, npos + 1 wraps to 0 and the whole string is
// returned. lstat also finds a link without a target.
std::optional<std::string> HostStoredName(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return path.substr(path.rfind('/') + 1);
}

// A directory that cannot be opened gives an empty list, the same as one with no entries. The
// order is the file system's own, unsorted.
std::vector<std::string> HostListDirectory(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

int HostDeleteFile(const std::string& path) {
    return unlink(path.c_str()) == 0 ? DOS_OK : ErrorFromErrno(errno);
}

int HostRemoveForScratch(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a link to a directory passes the check below and is
    // unlinked.
    if (lstat(path.c_str(), &info) != 0) {
        return DOS_OK;
    }
    if (S_ISDIR(info.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    // ENOENT means that the name went away after lstat, which is the result wanted.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        return ErrorFromErrno(errno);
    }
    return DOS_OK;
}

// A link is removed even when it leads to a regular file, since lstat reports the link; FIFOs,
// sockets and devices go too.
int HostRemoveUnlessFile(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
        return DOS_OK;
    }
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        return ErrorFromErrno(errno);
    }
    return DOS_OK;
}

int HostMakeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0777) != 0) {
        return errno == EEXIST ? ERROR_ACCESS_DENIED : ErrorFromErrno(errno);
    }
    return DOS_OK;
}

int HostRemoveDirectory(const std::string& path) {
    return rmdir(path.c_str()) == 0 ? DOS_OK : ErrorFromErrno(errno);  // not empty: denied
}

int HostRenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks for the target and renames in one step, so a file created at the last
    // moment is not overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return DOS_OK;
    }
    const int error = errno;
    if (error == EEXIST) {
        return ERROR_ACCESS_DENIED;
    }
    if (error == EINVAL || error == ENOSYS) {
        // No RENAME_NOREPLACE on this file system: the caller's existence check stands.
        return rename(from.c_str(), to.c_str()) == 0 ? DOS_OK : ErrorFromErrno(errno);
    }
    return ErrorFromErrno(error);
}

int HostRenameReplacing(const std::string& from, const std::string& to) {
    return rename(from.c_str(), to.c_str()) == 0 ? DOS_OK : ErrorFromErrno(errno);
}

// Some file systems cannot commit a directory at all; this is best effort.
void HostCommitDirectory(const std::string& directory) {
    // A rename or a new name survives a power loss only once the directory that holds it is synced
    // too.
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace platform::dos
