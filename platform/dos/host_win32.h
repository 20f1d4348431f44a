// Shared by the Windows files of the host interface. No Windows header here: see win32_api.h.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "host_files.h"

namespace platform::dos {

// The programs' code page (Windows-1252) to UTF-16 and back; a character without a place in the
// code page comes back as '?'.
std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

// A Windows error code as the DOS error a program tells apart (most are the same number).
int ErrorFromWin32(std::uint32_t error);

// FILETIME's 100-nanosecond ticks since 1601 and the seconds since 1970.
std::time_t UnixFromFileTicks(std::uint64_t ticks);
std::uint64_t FileTicksFromUnix(std::time_t seconds);

// What an open handle (a HANDLE) is; false when the system cannot say.
bool InfoOfHandle(void* handle, HostInfo* info);

}  // namespace platform::dos
