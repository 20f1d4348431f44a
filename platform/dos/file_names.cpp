// Files and directories by name: delete, rename, make and remove a directory, attributes.
#include "dos_path.h"
#include "drive_map.h"
#include "file_attributes.h"
#include "host_files.h"
#include "platform/backend.h"
#include "platform/dos.h"

namespace platform {

using namespace dos;

namespace {

std::string LastComponentAsGiven(const char* dosName) {
    const DosPathParse parse = ParseDosPath(dosName);
    return parse.path.components.empty() ? std::string() : parse.path.components.back();
}

}  // namespace

int DosDelete(const char* dosName) {
    if (ShouldFail("dos-delete")) {
        return ERROR_ACCESS_DENIED;
    }
    Resolved resolved;
    if (const int error = ResolveExisting(dosName, Must::Exist, &resolved); error != DOS_OK) {
        return error;
    }
    if (resolved.components.empty() || resolved.info.directory) {
        return ERROR_ACCESS_DENIED;
    }
    return HostDeleteFile(resolved.hostPath);
}

// As DOS: the new name must not exist (without regard to case), both names must be on the
// same drive, and the new name may lie in another directory of that drive. A file renamed to
// its own name in another case only changes its case.
int DosRename(const char* oldName, const char* newName) {
    if (ShouldFail("dos-rename")) {
        return ERROR_ACCESS_DENIED;
    }
    Resolved from;
    if (const int error = ResolveExisting(oldName, Must::Exist, &from); error != DOS_OK) {
        return error;
    }
    Resolved to;
    if (const int error = ResolveExisting(newName, Must::HaveDirectory, &to); error != DOS_OK) {
        return error;
    }
    if (from.components.empty() || to.components.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    if (to.drive != from.drive) {
        return ERROR_NOT_SAME_DEVICE;
    }
    std::string target = to.hostPath;
    if (to.exists) {
        if (!to.info.SameFileAs(from.info)) {
            return ERROR_ACCESS_DENIED;
        }
        // Only the case changes: the name as given, in the directory it resolved to.
        const std::string given = LastComponentAsGiven(newName);
        if (given.empty() || given == "." || given == "..") {
            return DOS_OK;  // the file itself
        }
        target = to.hostPath.substr(0, to.hostPath.size() - to.components.back().size()) + given;
        if (target == from.hostPath) {
            return DOS_OK;
        }
    }
    return HostRenameNoReplace(from.hostPath, target);
}

int DosMakeDirectory(const char* dosPath) {
    if (ShouldFail("dos-mkdir")) {
        return ERROR_ACCESS_DENIED;
    }
    Resolved resolved;
    if (const int error = ResolveExisting(dosPath, Must::HaveDirectory, &resolved);
        error != DOS_OK) {
        return error;
    }
    if (resolved.exists || resolved.components.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    return HostMakeDirectory(resolved.hostPath);
}

int DosRemoveDirectory(const char* dosPath) {
    Resolved resolved;
    if (const int error = ResolveExisting(dosPath, Must::BeDirectory, &resolved); error != DOS_OK) {
        return error;
    }
    if (resolved.components.empty()) {
        return ERROR_ACCESS_DENIED;  // a drive's root
    }
    return HostRemoveDirectory(resolved.hostPath);  // not empty, in use: access denied
}

int DosGetAttributes(const char* dosName, BYTE* attributes) {
    Resolved resolved;
    if (const int error = ResolveExisting(dosName, Must::Exist, &resolved); error != DOS_OK) {
        return error;
    }
    if (attributes != nullptr) {
        const std::string name = resolved.components.empty() ? "" : resolved.components.back();
        *attributes = AttributesOf(name, resolved.hostPath, resolved.info);
    }
    return DOS_OK;
}

int FileRemove(const char* dosName) {
    return DosDelete(dosName) == DOS_OK ? 0 : -1;
}

int FileRename(const char* oldName, const char* newName) {
    return DosRename(oldName, newName) == DOS_OK ? 0 : -1;
}

BOOL DosIsLeftTemporary(const char* dosName) {
    Resolved resolved;
    if (ResolveExisting(dosName, Must::Exist, &resolved) != DOS_OK) {
        return FALSE;
    }
    return HostLeftTemporary(resolved.hostPath) ? TRUE : FALSE;
}

}  // namespace platform
