#include "file_attributes.h"

#include "file_handles.h"
#include "platform/dos.h"

namespace platform::dos {

BYTE AttributesOf(const std::string& name, const std::string& linuxPath, const struct stat& info) {
    BYTE attributes = 0;
    if (S_ISDIR(info.st_mode)) {
        attributes |= ATTR_DIRECTORY;
    } else if (S_ISREG(info.st_mode)) {
        attributes |= ATTR_ARCHIVE;
    } else {
        attributes |= ATTR_SYSTEM;
    }
    if (!name.empty() && name[0] == '.') {
        attributes |= ATTR_HIDDEN;
    }
    if (IsWriteProtected(linuxPath, info)) {
        attributes |= ATTR_READONLY;
    }
    return attributes;
}

}  // namespace platform::dos
