// The DOS attributes of a directory entry.
#pragma once

#include <string>

#include "host_files.h"
#include "platform/types.h"

namespace platform::dos {

// Directories get ATTR_DIRECTORY, regular files ATTR_ARCHIVE, anything else (devices, pipes,
// sockets) ATTR_SYSTEM, so that a search finds it only when asked for system files. A name
// starting with a period is hidden, as desktops hide it. Write-protected entries are read-only.
BYTE AttributesOf(const std::string& name, const std::string& hostPath, const HostInfo& info);

}  // namespace platform::dos
