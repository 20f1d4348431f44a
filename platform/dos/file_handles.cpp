// Files by handle. A DOS handle is an index into the table below (from 5 up, as DOS keeps 0 to
// 4 for its standard devices), never a raw descriptor, so a stale or made-up handle is refused.
//
// Share modes: an exclusive open (OpenShare::DenyReadWrite) is refused while any process has
// the file open for writing (see share_check.cpp); with write access it is also refused when
// the file or its directory is write protected. While it is held, it keeps an open file
// description lock (F_OFD_SETLK, write lock) on the file, and every other open made through
// these calls, in any process, is refused with ERROR_SHARING_VIOLATION. An open for reading
// keeps no lock, so a reader does not stop an exclusive open; a writer does.
#include "file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "dos_date.h"
#include "dos_errors.h"
#include "drive_map.h"
#include "platform/backend.h"

namespace platform::dos {
namespace {

// DOS knows a program by its extension; here a new file needs the execute bits too, or a
// program copied through these calls (an installer's TALLOREP.EXE) could not be started.
mode_t NewFileMode(const std::string& linuxPath) {
    const std::size_t dot = linuxPath.rfind('.');
    const std::size_t slash = linuxPath.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return 0666;
    }
    std::string extension = linuxPath.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return extension == "exe" || extension == "com" || extension == "bat" ? 0777 : 0666;
}

constexpr int kFirstHandle = 5;

struct OpenFile {
    int fd = -1;
    OpenAccess access = OpenAccess::Read;
    std::optional<timespec> modified;  // set by DosSetFileTime, applied again at close
};

std::vector<std::optional<OpenFile>>& Table() {
    static std::vector<std::optional<OpenFile>> table;
    return table;
}

OpenFile* Find(int handle) {
    auto& table = Table();
    const long index = static_cast<long>(handle) - kFirstHandle;
    if (index < 0 || index >= static_cast<long>(table.size()) || !table[index]) {
        return nullptr;
    }
    return &*table[index];
}

int Add(const OpenFile& file) {
    auto& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) {
            table[i] = file;
            return static_cast<int>(i) + kFirstHandle;
        }
    }
    table.push_back(file);
    return static_cast<int>(table.size() - 1) + kFirstHandle;
}

flock WholeFile(short type) {
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

// Another open holds the file exclusively.
bool HeldExclusively(int fd) {
    flock probe = WholeFile(F_RDLCK);
    return fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

std::string DirectoryOf(const std::string& linuxPath) {
    const std::size_t slash = linuxPath.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : linuxPath.substr(0, slash);
}

int CheckExclusive(const Resolved& resolved, OpenAccess access) {
    if (access != OpenAccess::Read) {
        if (IsWriteProtected(resolved.linuxPath, resolved.info)) {
            return ERROR_ACCESS_DENIED;
        }
        const std::string directory = DirectoryOf(resolved.linuxPath);
        struct stat info {};
        if (stat(directory.c_str(), &info) != 0 || IsWriteProtected(directory, info)) {
            return ERROR_ACCESS_DENIED;
        }
    }
    if (OpenForWriting(resolved.info.st_dev, resolved.info.st_ino)) {
        return ERROR_SHARING_VIOLATION;
    }
    return DOS_OK;
}

int AccessFlags(OpenAccess access) {
    switch (access) {
        case OpenAccess::Read:
            return O_RDONLY;
        case OpenAccess::Write:
            return O_WRONLY;
        case OpenAccess::ReadWrite:
            break;
    }
    return O_RDWR;
}

// Only an ordinary file is read: a FIFO or a device named like one of the programs' files would
// block the read, or never end it. A character device may still be written to (the null and the
// full device); a FIFO or socket never.
bool Openable(const struct stat& info, OpenAccess access) {
    if (S_ISREG(info.st_mode)) {
        return true;
    }
    return access == OpenAccess::Write && S_ISCHR(info.st_mode);
}

// A scratch file is made anew: whatever has its name goes first, a link itself and never the
// file it points to, so the new file is the program's own. A directory stays.
int RemoveForScratch(const Resolved& resolved) {
    struct stat info {};
    if (lstat(resolved.linuxPath.c_str(), &info) != 0) {
        return DOS_OK;
    }
    if (S_ISDIR(info.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    if (unlink(resolved.linuxPath.c_str()) != 0 && errno != ENOENT) {
        return ErrorFromErrno(errno);
    }
    return DOS_OK;
}

}  // namespace

bool IsWriteProtected(const std::string& linuxPath, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || access(linuxPath.c_str(), W_OK) != 0;
}

int OpenByName(const char* dosName, OpenAccess access, OpenShare share, CreateMode mode,
               int* handle) {
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    *handle = -1;
    const Resolved resolved = Resolve(dosName);
    if (const int error = NameError(resolved); error != DOS_OK) {
        return error;
    }
    if (!resolved.parentExists) {
        return ERROR_PATH_NOT_FOUND;
    }
    if (resolved.components.empty()) {
        return ERROR_ACCESS_DENIED;  // the root of a drive is no file
    }
    const bool creating = mode != CreateMode::OpenExisting;
    if (mode == CreateMode::Scratch) {
        if (const int error = RemoveForScratch(resolved); error != DOS_OK) {
            return error;
        }
    } else if (resolved.exists) {
        if (S_ISDIR(resolved.info.st_mode) || !Openable(resolved.info, access)) {
            return ERROR_ACCESS_DENIED;
        }
        if (mode == CreateMode::CreateNew) {
            return ERROR_FILE_EXISTS;
        }
        if ((access != OpenAccess::Read || creating) &&
            IsWriteProtected(resolved.linuxPath, resolved.info)) {
            return ERROR_ACCESS_DENIED;
        }
    } else if (!creating) {
        return ERROR_FILE_NOT_FOUND;
    }
    const bool exclusive = share == OpenShare::DenyReadWrite;
    if (resolved.exists && (exclusive || share == OpenShare::DenyWrite)) {
        if (const int error = CheckExclusive(resolved, exclusive ? access : OpenAccess::Read);
            error != DOS_OK) {
            return error;
        }
    }

    // Not blocking: a FIFO that has taken the name since it was looked at opens at once (or
    // fails) and is refused below, instead of waiting for a writer that never comes.
    int flags = AccessFlags(access) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (creating) {
        flags |= O_CREAT;
    }
    if (mode == CreateMode::CreateNew || mode == CreateMode::Scratch) {
        flags |= O_EXCL;  // never through a link either
    }
    const int fd = open(resolved.linuxPath.c_str(), flags, NewFileMode(resolved.linuxPath));
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            return creating ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
        }
        if (error == ENXIO) {
            return ERROR_ACCESS_DENIED;  // a FIFO without a reader, a device without its unit
        }
        return ErrorFromErrno(error);
    }
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !Openable(opened, access) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return ERROR_ACCESS_DENIED;
    }
    // The lock is looked at before anything is truncated.
    if (HeldExclusively(fd)) {
        close(fd);
        return ERROR_SHARING_VIOLATION;
    }
    if (exclusive && access != OpenAccess::Read) {
        flock lock = WholeFile(F_WRLCK);
        if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            close(fd);
            return ERROR_SHARING_VIOLATION;
        }
    }
    const bool regular = S_ISREG(opened.st_mode);
    if (mode == CreateMode::CreateOrTruncate && regular && ftruncate(fd, 0) != 0) {
        const int error = errno;
        close(fd);
        return ErrorFromErrno(error);
    }
    OpenFile file;
    file.fd = fd;
    file.access = access;
    *handle = Add(file);
    return DOS_OK;
}

int DescriptorOf(int handle) {
    const OpenFile* file = Find(handle);
    return file == nullptr ? -1 : file->fd;
}

bool AccessOf(int handle, OpenAccess* access) {
    const OpenFile* file = Find(handle);
    if (file == nullptr) {
        return false;
    }
    *access = file->access;
    return true;
}

int RawRead(int handle, void* buffer, std::size_t count, std::size_t* done) {
    *done = 0;
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (file->access == OpenAccess::Write) {
        return ERROR_ACCESS_DENIED;
    }
    char* bytes = static_cast<char*>(buffer);
    while (*done < count) {
        const ssize_t got = read(file->fd, bytes + *done, count - *done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrorFromErrno(errno);
        }
        if (got == 0) {
            break;
        }
        *done += static_cast<std::size_t>(got);
    }
    return DOS_OK;
}

int RawWrite(int handle, const void* buffer, std::size_t count, std::size_t* done) {
    *done = 0;
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (file->access == OpenAccess::Read) {
        return ERROR_ACCESS_DENIED;
    }
    const char* bytes = static_cast<const char*>(buffer);
    while (*done < count) {
        const ssize_t put = write(file->fd, bytes + *done, count - *done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = ErrorFromErrno(errno);
            return error == ERROR_DISK_FULL ? DOS_OK : error;  // DOS: a short count
        }
        if (put == 0) {
            break;
        }
        *done += static_cast<std::size_t>(put);
    }
    return DOS_OK;
}

}  // namespace platform::dos

namespace platform {

using namespace dos;

int DosOpen(const char* dosName, OpenAccess access, OpenShare share, int* handle) {
    if (ShouldFail("dos-open")) {
        if (handle != nullptr) {
            *handle = -1;
        }
        return ERROR_ACCESS_DENIED;
    }
    return OpenByName(dosName, access, share, CreateMode::OpenExisting, handle);
}

int DosCreate(const char* dosName, int* handle) {
    if (ShouldFail("dos-create")) {
        if (handle != nullptr) {
            *handle = -1;
        }
        return ERROR_ACCESS_DENIED;
    }
    return OpenByName(dosName, OpenAccess::ReadWrite, OpenShare::Compatible,
                      CreateMode::CreateOrTruncate, handle);
}

int DosCreateNew(const char* dosName, int* handle) {
    if (ShouldFail("dos-create")) {
        if (handle != nullptr) {
            *handle = -1;
        }
        return ERROR_ACCESS_DENIED;
    }
    return OpenByName(dosName, OpenAccess::ReadWrite, OpenShare::Compatible, CreateMode::CreateNew,
                      handle);
}

int DosCreateScratch(const char* dosName, int* handle) {
    if (ShouldFail("dos-create")) {
        if (handle != nullptr) {
            *handle = -1;
        }
        return ERROR_ACCESS_DENIED;
    }
    return OpenByName(dosName, OpenAccess::ReadWrite, OpenShare::Compatible, CreateMode::Scratch,
                      handle);
}

int DosRead(int handle, void* buffer, UINT count, UINT* done) {
    if (done != nullptr) {
        *done = 0;
    }
    if (ShouldFail("dos-read")) {
        return ERROR_ACCESS_DENIED;
    }
    if (buffer == nullptr && count > 0) {
        return ERROR_INVALID_HANDLE;
    }
    std::size_t got = 0;
    const int error = RawRead(handle, buffer, count, &got);
    if (done != nullptr) {
        *done = static_cast<UINT>(got);
    }
    return error;
}

// A write of zero bytes changes nothing (DOS would cut the file at the current position).
int DosWrite(int handle, const void* buffer, UINT count, UINT* done) {
    if (done != nullptr) {
        *done = 0;
    }
    if (Find(handle) == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (ShouldFail("dos-write")) {
        return DOS_OK;  // the disk is full: nothing was written
    }
    if (buffer == nullptr && count > 0) {
        return ERROR_INVALID_HANDLE;
    }
    std::size_t put = 0;
    const int error = RawWrite(handle, buffer, count, &put);
    if (done != nullptr) {
        *done = static_cast<UINT>(put);
    }
    return error;
}

int DosSeek(int handle, LONG offset, SeekFrom from, DWORD* position) {
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    const int whence = from == SeekFrom::Start     ? SEEK_SET
                       : from == SeekFrom::Current ? SEEK_CUR
                                                   : SEEK_END;
    const off_t result = lseek(file->fd, offset, whence);
    if (result < 0) {
        return errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrorFromErrno(errno);
    }
    if (position != nullptr) {
        *position = static_cast<DWORD>(result);
    }
    return DOS_OK;
}

int DosClose(int handle) {
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (file->modified) {
        // Nothing written after DosSetFileTime may move the time it set.
        const timespec times[2] = {{0, UTIME_OMIT}, *file->modified};
        futimens(file->fd, times);
    }
    const int result = close(file->fd);
    const int error = result == 0 || errno == EINTR ? DOS_OK : ErrorFromErrno(errno);
    Table()[handle - kFirstHandle].reset();
    return error;
}

int DosGetFileTime(int handle, WORD* date, WORD* time) {
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    struct stat info {};
    if (fstat(file->fd, &info) != 0) {
        return ErrorFromErrno(errno);
    }
    const DosStamp stamp = StampFromUnix(info.st_mtime);
    if (date != nullptr) {
        *date = stamp.date;
    }
    if (time != nullptr) {
        *time = stamp.time;
    }
    return DOS_OK;
}

int DosSetFileTime(int handle, WORD date, WORD time) {
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (ShouldFail("dos-settime")) {
        return ERROR_ACCESS_DENIED;
    }
    const auto seconds = UnixFromStamp(date, time);
    if (!seconds) {
        return ERROR_INVALID_DATA;
    }
    const timespec modified{*seconds, 0};
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    if (futimens(file->fd, times) != 0) {
        return ErrorFromErrno(errno);
    }
    file->modified = modified;
    return DOS_OK;
}

}  // namespace platform
