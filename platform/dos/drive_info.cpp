// GetDriveType and the free space of a drive.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <iterator>

#include "drive_facts.h"
#include "drive_map.h"
#include "platform/dos.h"

namespace platform {

using namespace dos;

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

UINT DetectDriveType(const std::string& root) {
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

}  // namespace

// An unmapped letter, or a root that is not there (an unplugged medium), reports DRIVE_NONE
// unless the settings give a type.
UINT GetDriveType(int drive) {
    if (!DriveMapped(drive)) {
        return DRIVE_NONE;
    }
    if (const auto type = DriveTypeSetting(drive)) {
        return *type;
    }
    const auto root = DriveRoot(drive);
    return root ? DetectDriveType(*root) : DRIVE_NONE;
}

int DosGetDiskFree(int drive, DiskFree* free) {
    const int index = drive == 0 ? CurrentDrive() : drive - 1;
    if (free == nullptr || !DriveMapped(index)) {
        return ERROR_INVALID_DRIVE;
    }
    const auto root = DriveRoot(index);
    struct statvfs info {};
    const bool known = root && statvfs(root->c_str(), &info) == 0;
    const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    const std::uint64_t total = known ? static_cast<std::uint64_t>(info.f_blocks) * unit : 0;
    if (const auto bytes = DriveFreeSetting(index)) {
        *free = DiskGeometry(*bytes, std::max(total, *bytes));
        return DOS_OK;
    }
    if (!known) {
        return ERROR_INVALID_DRIVE;
    }
    *free = DiskGeometry(static_cast<std::uint64_t>(info.f_bavail) * unit, total);
    return DOS_OK;
}

// Computed in 32 bits, as a program of the platform computes it.
DWORD DiskFreeBytes(const DiskFree& free) {
    return static_cast<DWORD>(static_cast<std::uint64_t>(free.availableClusters) *
                              free.bytesPerSector * free.sectorsPerCluster);
}

}  // namespace platform
