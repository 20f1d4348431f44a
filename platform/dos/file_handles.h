// The DOS handle table and the opens beneath DosOpen, DosCreate and FileOpen. The functions
// here do not consult fault injection: the public calls do, once per call of the program.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/dos.h"

namespace platform::dos {

// Scratch: whatever has the name is removed (a link, not what it points to), then a new file is
// created exclusively.
enum class CreateMode { OpenExisting, CreateOrTruncate, CreateNew, OpenOrCreate, Scratch };

int OpenByName(const char* dosName, OpenAccess access, OpenShare share, CreateMode mode,
               int* handle);

// The descriptor beneath an open handle; -1 when the handle is not open.
int DescriptorOf(int handle);
// How an open handle was opened; false when it is not open.
bool AccessOf(int handle, OpenAccess* access);

// Whole transfers, retried over short counts. RawWrite reports a full disk as DOS_OK with
// *done below count; RawRead stops early only at the end of the file.
int RawRead(int handle, void* buffer, std::size_t count, std::size_t* done);
int RawWrite(int handle, const void* buffer, std::size_t count, std::size_t* done);

// DOS's read-only attribute: no write permission bit at all, or no write access for us (a
// read-only file system included). Root ignores permission bits, so the bits decide for it.
bool IsWriteProtected(const std::string& linuxPath, const struct stat& info);

// Whether any process (this one included) has the file open for writing, as far as /proc
// shows: every process of this user, all of them for root.
bool OpenForWriting(dev_t device, ino_t inode);

}  // namespace platform::dos
