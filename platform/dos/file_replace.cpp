// Replacing a file's contents so that nothing is lost: a new file is written beside the old one
// under a name of its own (created held exclusively, so two writers never share it), committed
// to the disk, and then renamed over the old file in one step.
#include <string>
#include <vector>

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
    // A link (or a FIFO, a device) on the name is not another open's file: it goes, and the
    // open below never follows one planted meanwhile.
    if (const Resolved resolved = Resolve(dosName);
        NameError(resolved) == DOS_OK && resolved.parentExists && !resolved.components.empty()) {
        if (const int error = HostRemoveUnlessFile(resolved.hostPath); error != DOS_OK) {
            if (handle != nullptr) {
                *handle = -1;
            }
            return error;
        }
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

namespace {

// DosReplace up to the rename; *directories are then the directories to commit.
int RenameOver(const char* newFile, const char* name, std::vector<std::string>* directories) {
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
        if (!to.info.regular || HostWriteProtected(to.hostPath, to.info)) {
            return ERROR_ACCESS_DENIED;
        }
    }
    if (const int error = HostRenameReplacing(from.hostPath, to.hostPath); error != DOS_OK) {
        return error;
    }
    directories->push_back(ParentDirectory(to.hostPath));
    if (const std::string fromDirectory = ParentDirectory(from.hostPath);
        fromDirectory != directories->front()) {
        directories->push_back(fromDirectory);
    }
    return DOS_OK;
}

// Best effort once the rename is done: the new contents have the name by then, and telling the
// caller otherwise would make it write them again.
void CommitDirectories(const std::vector<std::string>& directories) {
    for (const std::string& directory : directories) {
        HostCommitDirectory(directory);
    }
}

}  // namespace

int DosReplace(const char* newFile, const char* name) {
    std::vector<std::string> directories;
    const int error = RenameOver(newFile, name, &directories);
    CommitDirectories(directories);
    return error;
}

int DosReplaceAndClose(int handle, const char* newFile, const char* name) {
    if (HostFileOf(handle) == kNoHostFile) {
        return ERROR_INVALID_HANDLE;
    }
    std::vector<std::string> directories;
    if (const int error = RenameOver(newFile, name, &directories); error != DOS_OK) {
        return error;
    }
    // The contents were whole and committed before the rename, so from here on the lock
    // protects nothing; readers need not wait for the directory to reach the disk. Nothing is
    // left to write, so closing cannot undo the replace.
    DosClose(handle);
    CommitDirectories(directories);
    return DOS_OK;
}

}  // namespace platform
