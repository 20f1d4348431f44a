// Drives on Windows: every drive the system has is itself (C: is C:), with its type and free
// space from the system; the settings may still give a letter a directory of its own.
#include <ctime>

#include "drive_map.h"
#include "host_files.h"
#include "host_win32.h"
#include "platform/win32_api.h"

namespace platform::dos {
namespace {

// The root of the volume that holds `path` ("C:\"), or "" when there is none.
std::wstring VolumeOf(const std::string& path) {
    wchar_t volume[MAX_PATH + 1];
    if (!GetVolumePathNameW(Wide(path).c_str(), volume, MAX_PATH + 1)) {
        return {};
    }
    return volume;
}

}  // namespace

std::vector<std::pair<int, std::string>> HostDefaultDrives() {
    std::vector<std::pair<int, std::string>> drives;
    const ::DWORD present = GetLogicalDrives();
    for (int drive = 0; drive < kDriveCount; ++drive) {
        if ((present & (1u << drive)) != 0) {
            drives.emplace_back(drive, std::string(1, static_cast<char>('A' + drive)) + ":/");
        }
    }
    return drives;
}

std::optional<std::string> HostFixedRoot(int) {
    return std::nullopt;
}

UINT HostDriveType(const std::string& root) {
    HostInfo info;
    if (!HostStat(root, &info) || !info.directory) {
        return DRIVE_NONE;
    }
    const std::wstring volume = VolumeOf(root);
    switch (volume.empty() ? DRIVE_UNKNOWN : GetDriveTypeW(volume.c_str())) {
        case DRIVE_REMOVABLE:
        case DRIVE_CDROM:
            return DRIVE_REMOVABLE;
        case DRIVE_REMOTE:
            return DRIVE_REMOTE;
        case DRIVE_FIXED:
        case DRIVE_RAMDISK:
            return DRIVE_FIXED;
        default:
            return DRIVE_NONE;
    }
}

bool HostDiskSpace(const std::string& root, std::uint64_t* available, std::uint64_t* total) {
    ULARGE_INTEGER forUs{}, whole{}, unused{};
    if (!GetDiskFreeSpaceExW(Wide(root).c_str(), &forUs, &whole, &unused)) {
        return false;
    }
    *available = forUs.QuadPart;
    *total = whole.QuadPart;
    return true;
}

bool HostLocalTime(std::time_t seconds, std::tm* local) {
    return localtime_s(local, &seconds) == 0;
}

}  // namespace platform::dos
