// The DOS handle table and the opens beneath DosOpen, DosCreate and FileOpen. The functions
// here do not consult fault injection: the public calls do, once per call of the program.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos.h"

namespace platform::dos {

// Scratch: whatever has the name is removed (a link, not what it points to), then a new file is
// created exclusively.
enum class CreateMode { OpenExisting, CreateOrTruncate, CreateNew, OpenOrCreate, Scratch };

int OpenByName(const char* dosName, OpenAccess access, OpenShare share, CreateMode mode,
               int* handle);

// The system's handle of an open file: a descriptor on Linux, a HANDLE on Windows.
using HostFile = std::intptr_t;
constexpr HostFile kNoHostFile = -1;

// The system's handle beneath an open handle; kNoHostFile when the handle is not open.
HostFile HostFileOf(int handle);
// How an open handle was opened; false when it is not open.
bool AccessOf(int handle, OpenAccess* access);

// Whole transfers, retried over short counts. RawWrite reports a full disk as DOS_OK with
// *done below count; RawRead stops early only at the end of the file.
int RawRead(int handle, void* buffer, std::size_t count, std::size_t* done);
int RawWrite(int handle, const void* buffer, std::size_t count, std::size_t* done);

}  // namespace platform::dos
