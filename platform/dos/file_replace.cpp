// Replacing a file's contents so that nothing is lost: a new file is written beside the old one
// under a name of its own (created held exclusively, so two writers never share it), committed
// to the disk, and then renamed over the old file in one step.
#include "drive_map.h"
#include "file_handles.h"
#include "platform/backend.h"
#include "platform/dos.h"

namespace platform {

using namespace dos;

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
    const HostFile file = HostFileOf(handle);
    if (file == kNoHostFile) {
        return ERROR_INVALID_HANDLE;
    }
    if (ShouldFail("dos-commit")) {
        return ERROR_ACCESS_DENIED;
    }
    return HostCommit(file);
}

int DosReplace(const char* newFile, const char* name) {
    if (ShouldFail("dos-replace")) {
        return ERROR_ACCESS_DENIED;
    }
    Resolved from;
    if (const int error = ResolveExisting(newFile, Must::Exist, &from); error != DOS_OK) {
        return error;
    }
    Resolved to;
    if (const int error = ResolveExisting(name, Must::HaveDirectory, &to); error != DOS_OK) {
        return error;
    }
    if (from.components.empty() || to.components.empty() || !from.info.regular) {
        return ERROR_ACCESS_DENIED;
    }
    if (to.drive != from.drive) {
        return ERROR_NOT_SAME_DEVICE;
    }
    if (to.exists) {
        if (to.info.SameFileAs(from.info)) {
            return DOS_OK;  // the file itself
        }
        if (!to.info.regular || HostWriteProtected(to.linuxPath, to.info)) {
            return ERROR_ACCESS_DENIED;
        }
    }
    if (const int error = HostRenameReplacing(from.linuxPath, to.linuxPath); error != DOS_OK) {
        return error;
    }
    // Best effort once the rename is done: the new contents have the name by then, and telling
    // the caller otherwise would make it write them again.
    const std::string directory = ParentDirectory(to.linuxPath);
    HostCommitDirectory(directory);
    if (const std::string fromDirectory = ParentDirectory(from.linuxPath);
        fromDirectory != directory) {
        HostCommitDirectory(fromDirectory);
    }
    return DOS_OK;
}

}  // namespace platform
