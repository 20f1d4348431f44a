/*
 * Builds the attribute byte of one directory entry: exactly one kind bit, then hidden and
 * read-only added independently, so a write-protected directory named ".x" carries three bits.
 */
#include "file_attributes.h"

#include "platform/dos.h"

namespace platform::dos {

BYTE AttributesOf(const std::string& name, const std::string& hostPath, const HostInfo& info) {
    BYTE attributes = 0;
    if (info.directory) {
        attributes |= ATTR_DIRECTORY;
    } else if (info.regular) {
        attributes |= ATTR_ARCHIVE;
    } else {
        attributes |= ATTR_SYSTEM;
    }
    if (!name.empty() && name[0] == '.') {
        attributes |= ATTR_HIDDEN;
    }
    if (HostWriteProtected(hostPath, info)) {
        attributes |= ATTR_READONLY;
    }
    return attributes;
}

}  // namespace platform::dos
