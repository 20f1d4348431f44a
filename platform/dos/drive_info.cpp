// GetDriveType and the free space of a drive.
#include <algorithm>

#include "drive_facts.h"
#include "drive_map.h"
#include "host_files.h"
#include "platform/dos.h"

namespace platform {

using namespace dos;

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
    return root ? HostDriveType(*root) : DRIVE_NONE;
}

int DosGetDiskFree(int drive, DiskFree* free) {
    const int index = drive == 0 ? CurrentDrive() : drive - 1;
    if (free == nullptr || !DriveMapped(index)) {
        return ERROR_INVALID_DRIVE;
    }
    const auto root = DriveRoot(index);
    std::uint64_t available = 0, total = 0;
    const bool known = root && HostDiskSpace(*root, &available, &total);
    if (const auto bytes = DriveFreeSetting(index)) {
        *free = DiskGeometry(*bytes, std::max(total, *bytes));
        return DOS_OK;
    }
    if (!known) {
        return ERROR_INVALID_DRIVE;
    }
    *free = DiskGeometry(available, total);
    return DOS_OK;
}

// Computed in 32 bits, as a program of the platform computes it.
DWORD DiskFreeBytes(const DiskFree& free) {
    return static_cast<DWORD>(static_cast<std::uint64_t>(free.availableClusters) *
                              free.bytesPerSector * free.sectorsPerCluster);
}

}  // namespace platform
