// What the system tells of a drive's directory: its file system (from the mount table), whether
// its block device is removable, and the DOS free-space geometry for a number of bytes. The
// readers of outside text here are pure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace platform::dos {

struct MountEntry {
    std::string source;
    std::string mountPoint;
    std::string type;
};

// /proc/self/mounts: "SOURCE MOUNTPOINT TYPE OPTIONS ...", with blanks, tabs, newlines and
// backslashes in the first two fields written as \040, \011, \012 and \134.
std::vector<MountEntry> ParseMountTable(std::string_view text);

// The entry whose mount point holds `path` most closely (the last such entry, as later mounts
// cover earlier ones); nullptr when none does.
const MountEntry* MountHolding(const std::vector<MountEntry>& mounts, const std::string& path);

// Network file systems: NFS, SMB/CIFS, sshfs and the other FUSE network file systems, AFS,
// Ceph, GlusterFS, Lustre, WebDAV.
bool IsRemoteFileSystem(std::string_view type);

// Clusters, sector size and sectors per cluster whose product is `freeBytes` exactly whenever
// three 16-bit numbers can make it: 512-byte sectors and a power-of-two cluster when the count
// allows (as file systems report it), else other sector sizes down to 1 byte. Counts with a
// prime factor above 65,535 come out as the nearest smaller count that can be made.
// From 65,535 x 512 x 128 = 4,294,901,760 bytes up, that largest geometry is reported: what
// fits a 32-bit product. totalClusters is `totalBytes` in the same clusters (at most 65,535).
// Examples: 252,928 = 494 x 512 x 1; 252,927 = 28,103 x 1 x 9; 26,623 = 26,623 x 1 x 1.
DiskFree DiskGeometry(std::uint64_t freeBytes, std::uint64_t totalBytes);

}  // namespace platform::dos
