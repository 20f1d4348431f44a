// Shared by the Linux files of the host interface.
#pragma once

#include <sys/stat.h>

#include "host_files.h"

namespace platform::dos {

void FillHostInfo(const struct stat& info, HostInfo* out);

// Whether any process (this one included) has the file open for writing, as far as /proc
// shows: every process of this user, all of them for root.
bool OpenForWriting(dev_t device, ino_t inode);

}  // namespace platform::dos
