// The DOS attributes of a Linux directory entry.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/types.h"

namespace platform::dos {

// Directories get ATTR_DIRECTORY, regular files ATTR_ARCHIVE, anything else (devices, pipes,
// sockets) ATTR_SYSTEM, so that a search finds it only when asked for system files. A name
// starting with a period is hidden, as desktops hide it. Write-protected entries are read-only.
BYTE AttributesOf(const std::string& name, const std::string& linuxPath, const struct stat& info);

}  // namespace platform::dos
