// Text, errors, times and file facts for the Windows files of the host interface.
#include "host_win32.h"
#include "platform/dos.h"
#include "platform/win32_api.h"

namespace platform::dos {
namespace {

// Translates between Windows' own forms and those the rest of the host interface works with: text,
// error codes, file times and the facts about an open handle. The conversions share no state and
// can be called in any order. InfoOfHandle builds on one of them, passing the last write time
// through UnixFromFileTicks while it fills a HostInfo.
constexpr UINT kCodePage = 1252;
constexpr std::uint64_t kTicksPerSecond = 10000000;
// The 134774 days from 1601 to 1970, at 86400 seconds a day, in ticks.
constexpr std::uint64_t kTicksTo1970 = 116444736000000000ULL;

}  // namespace

std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    // The first call only measures and the second fills. Given an explicit length, neither counts
    // a terminator; a length of zero is an error to the API, hence the early return above.
    const int size =
        MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(kCodePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        size);
    return wide;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(kCodePage, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(kCodePage, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                        size, nullptr, nullptr);
    return narrow;
}

int ErrorFromWin32(std::uint32_t error) {
    switch (error) {
        case NO_ERROR:
            return DOS_OK;
        case ERROR_FILE_NOT_FOUND:
            return ERROR_FILE_NOT_FOUND;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
            return ERROR_PATH_NOT_FOUND;
        case ERROR_TOO_MANY_OPEN_FILES:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ERROR_INVALID_HANDLE:
            return ERROR_INVALID_HANDLE;
        case ERROR_NOT_SAME_DEVICE:
            return ERROR_NOT_SAME_DEVICE;
        case ERROR_WRITE_PROTECT:
            return ERROR_WRITE_PROTECT;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return ERROR_SHARING_VIOLATION;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
            return ERROR_DISK_FULL;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return ERROR_FILE_EXISTS;
        case ERROR_INVALID_NAME:
            return ERROR_INVALID_NAME;
        case ERROR_NEGATIVE_SEEK:
            return ERROR_NEGATIVE_SEEK;
        // An unlisted code still comes back as a failure, never as DOS_OK.
        default:  // access denied, a directory not empty, in use, and the rest
            return ERROR_ACCESS_DENIED;
    }
}

std::time_t UnixFromFileTicks(std::uint64_t ticks) {
    // The subtraction below is unsigned, so an earlier time would wrap to a huge one; it becomes 0
    // instead.
    if (ticks < kTicksTo1970) {
        return 0;
    }
    return static_cast<std::time_t>((ticks - kTicksTo1970) / kTicksPerSecond);
}

std::uint64_t FileTicksFromUnix(std::time_t seconds) {
    // Seconds before 1970 work through unsigned wraparound: -1 gives kTicksTo1970 - 10000000.
    // UnixFromFileTicks does not reverse that, as it returns 0 there.
    return static_cast<std::uint64_t>(seconds) * kTicksPerSecond + kTicksTo1970;
}

bool InfoOfHandle(void* handle, HostInfo* info) {
    BY_HANDLE_FILE_INFORMATION facts{};
    const ::DWORD type = GetFileType(handle);
    *info = HostInfo{};
    // Consoles and other character devices stop here, with no file facts to ask for.
    if (type == FILE_TYPE_CHAR) {
        info->device = true;
        return true;
    }
    if (type != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &facts)) {
        return type != FILE_TYPE_UNKNOWN;  // a pipe is there, and none of the kinds above
    }
    info->directory = (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    info->regular = !info->directory;
    info->readOnly = (facts.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    // Widened before the shift, which would otherwise lose the high half: high 1 and low 5 make
    // 4294967301.
    info->size = (static_cast<std::uint64_t>(facts.nFileSizeHigh) << 32) | facts.nFileSizeLow;
    const std::uint64_t written =
        (static_cast<std::uint64_t>(facts.ftLastWriteTime.dwHighDateTime) << 32) |
        facts.ftLastWriteTime.dwLowDateTime;
    info->modified = UnixFromFileTicks(written);
    // The file index is unique only within its volume, so identifying a file takes both.
    info->volume = facts.dwVolumeSerialNumber;
    info->file = (static_cast<std::uint64_t>(facts.nFileIndexHigh) << 32) | facts.nFileIndexLow;
    return true;
}

}  // namespace platform::dos
