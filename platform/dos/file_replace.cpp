// Replacing a file's contents so that nothing is lost: a new file is written beside the old one
// under a name of its own (created held exclusively, so two writers never share it), committed
// to the disk, and then renamed over the old file in one step.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos_errors.h"
#include "drive_map.h"
#include "file_handles.h"
#include "platform/backend.h"
#include "platform/dos.h"

namespace platform {

using namespace dos;

namespace {

std::string DirectoryOf(const std::string& linuxPath) {
    const std::size_t slash = linuxPath.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : linuxPath.substr(0, slash);
}

// Best effort once the rename is done: the new contents have the name by then, and telling the
// caller otherwise would make it write them again. Some file systems cannot commit a directory
// at all.
void CommitDirectory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

int DosCreateExclusive(const char* dosName, int* handle) {
    if (ShouldFail("dos-create")) {
        if (handle != nullptr) {
            *handle = -1;
        }
        return ERROR_ACCESS_DENIED;
    }
    return OpenByName(dosName, OpenAccess::ReadWrite, OpenShare::DenyReadWrite,
                      CreateMode::CreateOrTruncate, handle);
}

int DosCommit(int handle) {
    const int fd = DescriptorOf(handle);
    if (fd < 0) {
        return ERROR_INVALID_HANDLE;
    }
    if (ShouldFail("dos-commit")) {
        return ERROR_ACCESS_DENIED;
    }
    if (fsync(fd) != 0 && errno != EINVAL) {
        return ErrorFromErrno(errno);
    }
    return DOS_OK;
}

int DosReplace(const char* newFile, const char* name) {
    if (ShouldFail("dos-replace")) {
        return ERROR_ACCESS_DENIED;
    }
    const Resolved from = Resolve(newFile);
    if (const int error = NameError(from); error != DOS_OK) {
        return error;
    }
    if (!from.parentExists) {
        return ERROR_PATH_NOT_FOUND;
    }
    if (!from.exists) {
        return ERROR_FILE_NOT_FOUND;
    }
    const Resolved to = Resolve(name);
    if (const int error = NameError(to); error != DOS_OK) {
        return error;
    }
    if (!to.parentExists) {
        return ERROR_PATH_NOT_FOUND;
    }
    if (from.components.empty() || to.components.empty() || !S_ISREG(from.info.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    if (to.drive != from.drive) {
        return ERROR_NOT_SAME_DEVICE;
    }
    if (to.exists) {
        if (to.info.st_dev == from.info.st_dev && to.info.st_ino == from.info.st_ino) {
            return DOS_OK;  // the file itself
        }
        if (!S_ISREG(to.info.st_mode) || IsWriteProtected(to.linuxPath, to.info)) {
            return ERROR_ACCESS_DENIED;
        }
    }
    if (rename(from.linuxPath.c_str(), to.linuxPath.c_str()) != 0) {
        return ErrorFromErrno(errno);
    }
    const std::string directory = DirectoryOf(to.linuxPath);
    CommitDirectory(directory);
    if (const std::string fromDirectory = DirectoryOf(from.linuxPath); fromDirectory != directory) {
        CommitDirectory(fromDirectory);
    }
    return DOS_OK;
}

}  // namespace platform
