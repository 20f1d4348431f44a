/*
 * Turns mount table text into entries, finds the entry that covers a path, tells network file
 * systems by their type name, and fits a byte count into the 16-bit fields of DiskFree. For the
 * last, DiskGeometry lowers the count until Exact finds three factors for it. Exact prefers
 * 512-byte sectors with a power-of-two cluster and otherwise leaves the factoring to SplitInTwo.
 * Nothing is kept between calls.
 */
#include "drive_facts.h"

#include <algorithm>
#include <array>

namespace platform::dos {
namespace {

constexpr std::uint64_t kMaxWord = 0xFFFF;
constexpr std::uint64_t kLargest = kMaxWord * 512 * 128;

// An escape is a backslash and three octal digits, the first at most 3 so that the value fits a
// byte: \040 is 0 x 64 + 4 x 8 + 0 = 32, a blank. Anything else, a cut-off escape at the end
// included, is copied as it stands.
std::string Unescape(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
            field[i + 3] >= '0' && field[i + 3] <= '7') {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// The character after the prefix must be a '/', so "/mnt/a" holds "/mnt/a/b" but not "/mnt/ab".
// "/" needs its own case because it already ends in that slash.
bool Holds(const std::string& mountPoint, const std::string& path) {
    if (mountPoint == "/") {
        return !path.empty() && path[0] == '/';
    }
    return path == mountPoint ||
           (path.size() > mountPoint.size() &&
            path.compare(0, mountPoint.size(), mountPoint) == 0 && path[mountPoint.size()] == '/');
}

// rest = a x b with both at most 65,535, the smaller factor b as small as it can be.
bool SplitInTwo(std::uint64_t rest, std::uint64_t* a, std::uint64_t* b) {
    if (rest == 0) {
        *a = 0;
        *b = 1;
        return true;
    }
    // Starts at rest / 65,535 rounded up, the smallest factor that brings the other one within 16
    // bits. For 252,927 that is 4; 4 to 8 leave a remainder, and 9 gives 28,103.
    for (std::uint64_t factor = std::max<std::uint64_t>(1, (rest + kMaxWord - 1) / kMaxWord);
         factor <= kMaxWord && factor <= rest; ++factor) {
        if (rest % factor == 0) {
            *a = rest / factor;
            *b = factor;
            return true;
        }
    }
    return false;
}

// The casts cut off high bits silently, so callers pass values already within 16 bits.
// totalClusters is left for DiskGeometry to fill in.
DiskFree Make(std::uint64_t clusters, std::uint64_t sectorSize, std::uint64_t perCluster) {
    DiskFree free;
    free.availableClusters = static_cast<WORD>(clusters);
    free.bytesPerSector = static_cast<WORD>(sectorSize);
    free.sectorsPerCluster = static_cast<WORD>(perCluster);
    return free;
}

bool Exact(std::uint64_t bytes, DiskFree* free) {
    if (bytes % 512 == 0) {
        for (std::uint64_t perCluster = 1; perCluster <= 128; perCluster *= 2) {
            const std::uint64_t clusters = bytes / 512 / perCluster;
            // 65,536 sectors are one too many for single-sector clusters, so the next round makes
            // them 32,768 clusters of 2.
            if (clusters <= kMaxWord && (bytes / 512) % perCluster == 0) {
                *free = Make(clusters, 512, perCluster);
                return true;
            }
        }
    }
    // Tries 512 again, now with any cluster size: 196,605 sectors are odd and too many for
    // one-sector clusters, but split into 65,535 x 3.
    for (std::uint64_t sectorSize = 512; sectorSize >= 1; sectorSize /= 2) {
        std::uint64_t clusters = 0, perCluster = 0;
        if (bytes % sectorSize == 0 && SplitInTwo(bytes / sectorSize, &clusters, &perCluster)) {
            *free = Make(clusters, sectorSize, perCluster);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<MountEntry> ParseMountTable(std::string_view text) {
    std::vector<MountEntry> mounts;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::array<std::string_view, 3> fields;
        std::size_t count = 0, position = 0;
        while (count < fields.size() && position < line.size()) {
            while (position < line.size() && (line[position] == ' ' || line[position] == '\t')) {
                ++position;
            }
            const std::size_t fieldStart = position;
            while (position < line.size() && line[position] != ' ' && line[position] != '\t') {
                ++position;
            }
            if (position > fieldStart) {
                fields[count++] = line.substr(fieldStart, position - fieldStart);
            }
        }
        if (count == fields.size()) {
            // Escapes are resolved only after the line is cut at its blanks; the other way round,
            // a mount point with a blank in its name would fall into two fields.
            mounts.push_back({Unescape(fields[0]), Unescape(fields[1]), std::string(fields[2])});
        }
    }
    return mounts;
}

// The result points into `mounts`, so it holds only while that vector lives unchanged. Every mount
// point that holds the path is a prefix of it, which makes the longest one the closest.
const MountEntry* MountHolding(const std::vector<MountEntry>& mounts, const std::string& path) {
    const MountEntry* best = nullptr;
    for (const MountEntry& mount : mounts) {
        if (Holds(mount.mountPoint, path) &&
            (best == nullptr || mount.mountPoint.size() >= best->mountPoint.size())) {
            best = &mount;
        }
    }
    return best;
}

bool IsRemoteFileSystem(std::string_view type) {
    static constexpr std::string_view kRemote[] = {"nfs",           "nfs4",           "cifs",
                                                   "smb3",          "smbfs",          "ncpfs",
                                                   "afs",           "ceph",           "glusterfs",
                                                   "lustre",        "davfs",          "sshfs",
                                                   "fuse.sshfs",    "fuse.rclone",    "fuse.s3fs",
                                                   "fuse.davfs2",   "fuse.glusterfs", "fuse.ceph",
                                                   "fuse.smbnetfs", "fuse.gvfsd-fuse"};
    // The whole name must match, case included; a type not in the list counts as local.
    return std::find(std::begin(kRemote), std::end(kRemote), type) != std::end(kRemote);
}

DiskFree DiskGeometry(std::uint64_t freeBytes, std::uint64_t totalBytes) {
    DiskFree free;
    if (freeBytes >= kLargest) {
        free = Make(kMaxWord, 512, 128);
    } else {
        std::uint64_t bytes = freeBytes;
        // Almost every count can be made at once; the search down is short, and a multiple
        // of 65,536 always can be made.
        for (int step = 0; !Exact(bytes, &free); ++step) {
            // After 1,024 single-byte steps the count drops to a multiple of 65,536. Being below
            // kLargest, it is at most 65,534 x 65,536, which Exact makes with 512-byte sectors and
            // at most 128 per cluster, so the loop ends.
            bytes = step < 1024 ? bytes - 1 : bytes / 65536 * 65536;
        }
    }
    const std::uint64_t clusterBytes =
        static_cast<std::uint64_t>(free.bytesPerSector) * free.sectorsPerCluster;
    const std::uint64_t total = clusterBytes == 0 ? 0 : totalBytes / clusterBytes;
    // The lower bound keeps the total from falling below the free clusters. With 252,928 bytes
    // free a cluster is 512 bytes, so a total of 1,000,000,000 bytes would be 1,953,125 clusters
    // and is cut to 65,535.
    free.totalClusters =
        static_cast<WORD>(std::clamp<std::uint64_t>(total, free.availableClusters, kMaxWord));
    return free;
}

}  // namespace platform::dos
