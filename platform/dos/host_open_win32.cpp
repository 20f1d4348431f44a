// Open files on Windows. Share modes are the system's own: each DOS share mode becomes the
// share flags of CreateFileW, so the system refuses a conflicting open in any program, ours or
// not. Every open lets others delete and rename the file (FILE_SHARE_DELETE), as Linux does, so
// that a file can be replaced while a reader still has the old one.
#include "drive_map.h"
#include "host_files.h"
#include "host_win32.h"
#include "platform/win32_api.h"

namespace platform::dos {
namespace {

HANDLE SystemHandle(HostFile file) {
    return reinterpret_cast<HANDLE>(file);
}

::DWORD DesiredAccess(OpenAccess access) {
    switch (access) {
        case OpenAccess::Read:
            return GENERIC_READ;
        case OpenAccess::Write:
            return GENERIC_WRITE;
        case OpenAccess::ReadWrite:
            break;
    }
    return GENERIC_READ | GENERIC_WRITE;
}

::DWORD ShareFlags(OpenShare share) {
    switch (share) {
        case OpenShare::DenyReadWrite:
            return FILE_SHARE_DELETE;
        case OpenShare::DenyWrite:
            return FILE_SHARE_READ | FILE_SHARE_DELETE;
        case OpenShare::DenyRead:
            return FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        case OpenShare::Compatible:
        case OpenShare::DenyNone:
            break;
    }
    return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
}

// Truncation waits until the open has passed the share check, as on Linux.
::DWORD Disposition(CreateMode mode) {
    switch (mode) {
        case CreateMode::OpenExisting:
            return OPEN_EXISTING;
        case CreateMode::CreateNew:
        case CreateMode::Scratch:
            return CREATE_NEW;
        case CreateMode::CreateOrTruncate:
        case CreateMode::OpenOrCreate:
            break;
    }
    return OPEN_ALWAYS;
}

// Whether a handle opened without following links (FILE_FLAG_OPEN_REPARSE_POINT) is a link
// itself, or another reparse point (DosCreateExclusive removes every one as a link).
bool IsReparsePoint(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION facts{};
    return GetFileInformationByHandle(handle, &facts) &&
           (facts.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

int HostOpen(const Resolved& resolved, OpenAccess access, OpenShare share, CreateMode mode,
             HostFile* file) {
    *file = kNoHostFile;
    const bool creating = mode != CreateMode::OpenExisting;
    // A new file, or the exclusive create's (which has removed any link on the name), is never
    // made through a link planted meanwhile: the link itself is met, and refused.
    const bool ownFile = mode == CreateMode::CreateNew || mode == CreateMode::Scratch ||
                         (creating && share == OpenShare::DenyReadWrite);
    HANDLE handle =
        CreateFileW(Wide(resolved.hostPath).c_str(), DesiredAccess(access), ShareFlags(share),
                    nullptr, Disposition(mode),
                    FILE_ATTRIBUTE_NORMAL | (ownFile ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const ::DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return creating ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
        }
        return ErrorFromWin32(error);
    }
    HostInfo info;
    if ((ownFile && IsReparsePoint(handle)) || !InfoOfHandle(handle, &info) ||
        !(info.regular || (access == OpenAccess::Write && info.device))) {
        CloseHandle(handle);
        return ERROR_ACCESS_DENIED;
    }
    if (mode == CreateMode::CreateOrTruncate && info.regular && info.size > 0) {
        LARGE_INTEGER start{};
        if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)) {
            const ::DWORD error = GetLastError();
            CloseHandle(handle);
            return ErrorFromWin32(error);
        }
    }
    *file = reinterpret_cast<HostFile>(handle);
    return DOS_OK;
}

int HostRead(HostFile file, void* buffer, std::size_t count, std::size_t* done) {
    *done = 0;
    char* bytes = static_cast<char*>(buffer);
    while (*done < count) {
        const std::size_t left = count - *done;
        const ::DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<::DWORD>(left);
        ::DWORD got = 0;
        if (!ReadFile(SystemHandle(file), bytes + *done, chunk, &got, nullptr)) {
            const ::DWORD error = GetLastError();
            return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE ? DOS_OK
                                                                           : ErrorFromWin32(error);
        }
        if (got == 0) {
            break;
        }
        *done += got;
    }
    return DOS_OK;
}

int HostWrite(HostFile file, const void* buffer, std::size_t count, std::size_t* done) {
    *done = 0;
    const char* bytes = static_cast<const char*>(buffer);
    while (*done < count) {
        const std::size_t left = count - *done;
        const ::DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<::DWORD>(left);
        ::DWORD put = 0;
        if (!WriteFile(SystemHandle(file), bytes + *done, chunk, &put, nullptr)) {
            const int error = ErrorFromWin32(GetLastError());
            return error == ERROR_DISK_FULL ? DOS_OK : error;  // DOS: a short count
        }
        if (put == 0) {
            break;
        }
        *done += put;
    }
    return DOS_OK;
}

int HostSeek(HostFile file, std::int64_t offset, SeekFrom from, std::uint64_t* position) {
    const ::DWORD method = from == SeekFrom::Start     ? FILE_BEGIN
                           : from == SeekFrom::Current ? FILE_CURRENT
                                                       : FILE_END;
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    LARGE_INTEGER result{};
    if (!SetFilePointerEx(SystemHandle(file), distance, &result, method)) {
        const ::DWORD error = GetLastError();
        return error == ERROR_NEGATIVE_SEEK || error == ERROR_INVALID_PARAMETER
                   ? ERROR_NEGATIVE_SEEK
                   : ErrorFromWin32(error);
    }
    *position = static_cast<std::uint64_t>(result.QuadPart);
    return DOS_OK;
}

int HostClose(HostFile file) {
    return CloseHandle(SystemHandle(file)) ? DOS_OK : ErrorFromWin32(GetLastError());
}

int HostFileInfo(HostFile file, HostInfo* info) {
    return InfoOfHandle(SystemHandle(file), info) ? DOS_OK : ErrorFromWin32(GetLastError());
}

int HostSetModified(HostFile file, std::time_t modified) {
    const std::uint64_t ticks = FileTicksFromUnix(modified);
    FILETIME written{static_cast<::DWORD>(ticks & 0xFFFFFFFF), static_cast<::DWORD>(ticks >> 32)};
    return SetFileTime(SystemHandle(file), nullptr, nullptr, &written)
               ? DOS_OK
               : ErrorFromWin32(GetLastError());
}

int HostCommit(HostFile file) {
    if (!FlushFileBuffers(SystemHandle(file))) {
        const ::DWORD error = GetLastError();
        // A device has nothing to flush.
        return error == ERROR_INVALID_HANDLE || error == ERROR_INVALID_FUNCTION
                   ? DOS_OK
                   : ErrorFromWin32(error);
    }
    return DOS_OK;
}

}  // namespace platform::dos
