// Open files on Linux. Linux has no mandatory share modes, so they are built here:
//
// An exclusive open (OpenShare::DenyReadWrite) is refused while any process has the file open
// for writing (see share_check_posix.cpp); with write access it is also refused when the file or
// its directory is write protected. While it is held, it keeps an open file description lock
// (F_OFD_SETLK, write lock) on the file, and every other open made through these calls, in any
// process, is refused with ERROR_SHARING_VIOLATION. An open for reading keeps no lock, so a
// reader does not stop an exclusive open; a writer does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos_errors.h"
#include "drive_map.h"
#include "host_files.h"
#include "host_posix.h"

namespace platform::dos {
namespace {

// DOS knows a program by its extension; here a new file needs the execute bits too, or a
// program copied through these calls (an installer's TALLOREP.EXE) could not be started.
mode_t NewFileMode(const std::string& hostPath) {
    const std::size_t dot = hostPath.rfind('.');
    const std::size_t slash = hostPath.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return 0666;
    }
    std::string extension = hostPath.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return extension == "exe" || extension == "com" || extension == "bat" ? 0777 : 0666;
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

int CheckExclusive(const Resolved& resolved, OpenAccess access) {
    if (access != OpenAccess::Read) {
        if (HostWriteProtected(resolved.hostPath, resolved.info)) {
            return ERROR_ACCESS_DENIED;
        }
        const std::string directory = ParentDirectory(resolved.hostPath);
        HostInfo info;
        if (!HostStat(directory, &info) || HostWriteProtected(directory, info)) {
            return ERROR_ACCESS_DENIED;
        }
    }
    if (OpenForWriting(static_cast<dev_t>(resolved.info.volume),
                       static_cast<ino_t>(resolved.info.file))) {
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

int Descriptor(HostFile file) {
    return static_cast<int>(file);
}

}  // namespace

int HostOpen(const Resolved& resolved, OpenAccess access, OpenShare share, CreateMode mode,
             HostFile* file) {
    *file = kNoHostFile;
    const bool creating = mode != CreateMode::OpenExisting;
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
    } else if (creating && exclusive) {
        flags |= O_NOFOLLOW;  // DosCreateExclusive has removed any link; none planted since
    }
    const int fd = open(resolved.hostPath.c_str(), flags, NewFileMode(resolved.hostPath));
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
    HostInfo info;
    if (fstat(fd, &opened) == 0) {
        FillHostInfo(opened, &info);
    }
    if (!info.regular && !(access == OpenAccess::Write && info.device)) {
        close(fd);
        return ERROR_ACCESS_DENIED;
    }
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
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
        // The file may have been renamed away between the open and the lock (another copy's
        // side file, just made that copy's new file): the lock then holds a file the name no
        // longer has, and truncating it would empty the file it became. Busy, as it was.
        struct stat named {};
        if (stat(resolved.hostPath.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
            named.st_ino != opened.st_ino) {
            close(fd);
            return ERROR_SHARING_VIOLATION;
        }
    }
    if (mode == CreateMode::CreateOrTruncate && info.regular && ftruncate(fd, 0) != 0) {
        const int error = errno;
        close(fd);
        return ErrorFromErrno(error);
    }
    *file = fd;
    return DOS_OK;
}

int HostRead(HostFile file, void* buffer, std::size_t count, std::size_t* done) {
    *done = 0;
    char* bytes = static_cast<char*>(buffer);
    while (*done < count) {
        const ssize_t got = read(Descriptor(file), bytes + *done, count - *done);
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

int HostWrite(HostFile file, const void* buffer, std::size_t count, std::size_t* done) {
    *done = 0;
    const char* bytes = static_cast<const char*>(buffer);
    while (*done < count) {
        const ssize_t put = write(Descriptor(file), bytes + *done, count - *done);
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

int HostSeek(HostFile file, std::int64_t offset, SeekFrom from, std::uint64_t* position) {
    const int whence = from == SeekFrom::Start     ? SEEK_SET
                       : from == SeekFrom::Current ? SEEK_CUR
                                                   : SEEK_END;
    const off_t result = lseek(Descriptor(file), static_cast<off_t>(offset), whence);
    if (result < 0) {
        return errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrorFromErrno(errno);
    }
    *position = static_cast<std::uint64_t>(result);
    return DOS_OK;
}

int HostClose(HostFile file) {
    const int result = close(Descriptor(file));
    return result == 0 || errno == EINTR ? DOS_OK : ErrorFromErrno(errno);
}

int HostFileInfo(HostFile file, HostInfo* info) {
    struct stat found {};
    if (fstat(Descriptor(file), &found) != 0) {
        return ErrorFromErrno(errno);
    }
    FillHostInfo(found, info);
    return DOS_OK;
}

int HostSetModified(HostFile file, std::time_t modified) {
    const timespec times[2] = {{0, UTIME_OMIT}, {modified, 0}};
    return futimens(Descriptor(file), times) == 0 ? DOS_OK : ErrorFromErrno(errno);
}

int HostCommit(HostFile file) {
    if (fsync(Descriptor(file)) != 0 && errno != EINVAL) {
        return ErrorFromErrno(errno);
    }
    return DOS_OK;
}

}  // namespace platform::dos
