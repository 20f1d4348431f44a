// Drives on Linux: the default map, drive types from the mount table and sysfs, free space from
// statvfs, local time.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <iterator>

#include "desktop/xdg_paths.h"
#include "drive_facts.h"
#include "drive_map.h"
#include "host_files.h"

namespace platform::dos {
namespace {

std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// /sys/dev/block/MAJOR:MINOR is the device or one of its partitions; the "removable" flag
// lives on the whole device.
bool IsRemovableDevice(dev_t device) {
    const std::string base =
        "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    for (const char* flag : {"/removable", "/../removable"}) {
        const std::string text = ReadSmallFile(base + flag);
        if (!text.empty()) {
            return text[0] == '1';
        }
    }
    return false;
}

}  // namespace

std::vector<std::pair<int, std::string>> HostDefaultDrives() {
    std::vector<std::pair<int, std::string>> drives = {{kDriveZ, "/"}};
    const std::string home = desktop::HomeDirectory();
    if (!home.empty()) {
        drives.emplace_back(kDriveC, home);
    }
    return drives;
}

std::optional<std::string> HostFixedRoot(int drive) {
    return drive == kDriveZ ? std::optional<std::string>("/") : std::nullopt;
}

UINT HostDriveType(const std::string& root) {
    struct stat info {};
    if (stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return DRIVE_NONE;
    }
    const std::vector<MountEntry> mounts = ParseMountTable(ReadSmallFile("/proc/self/mounts"));
    const MountEntry* mount = MountHolding(mounts, root);
    if (mount != nullptr && IsRemoteFileSystem(mount->type)) {
        return DRIVE_REMOTE;
    }
    if (IsRemovableDevice(info.st_dev)) {
        return DRIVE_REMOVABLE;
    }
    // File systems on several devices (btrfs) report a device of their own; the mount
    // table's source is the block device then.
    struct stat source {};
    if (mount != nullptr && stat(mount->source.c_str(), &source) == 0 && S_ISBLK(source.st_mode) &&
        IsRemovableDevice(source.st_rdev)) {
        return DRIVE_REMOVABLE;
    }
    return DRIVE_FIXED;
}

bool HostDiskSpace(const std::string& root, std::uint64_t* available, std::uint64_t* total) {
    struct statvfs info {};
    if (statvfs(root.c_str(), &info) != 0) {
        return false;
    }
    const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    *available = static_cast<std::uint64_t>(info.f_bavail) * unit;
    *total = static_cast<std::uint64_t>(info.f_blocks) * unit;
    return true;
}

bool HostLocalTime(std::time_t seconds, std::tm* local) {
    return localtime_r(&seconds, local) != nullptr;
}

}  // namespace platform::dos
