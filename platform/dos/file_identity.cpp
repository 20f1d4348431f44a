// Which file or directory a name stands for on the disk: the device and the inode of what the
// name leads to, through drive letters, links and ".." alike.
#include "drive_map.h"
#include "platform/dos.h"

namespace platform {

using namespace dos;

int DosGetFileIdentity(const char* dosName, FileIdentity* identity) {
    Resolved resolved;
    if (const int error = ResolveExisting(dosName, Must::HaveDirectory, &resolved);
        error != DOS_OK) {
        return error;
    }
    if (!resolved.exists && !resolved.components.empty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (identity != nullptr) {
        identity->volume = resolved.info.volume;
        identity->file = resolved.info.file;
    }
    return DOS_OK;
}

}  // namespace platform
