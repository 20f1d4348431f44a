/*
 * Checks the facts reported about a drive: which mount holds a path, whether its file system is a
 * network one, and how a 64-bit byte count is expressed in the 16-bit cluster and sector fields of
 * DiskFree. ParseMountTable feeds MountHolding, whose entry carries the type that
 * IsRemoteFileSystem judges. DiskFreeBytes multiplies the geometry back, which shows what was
 * lost.
 */
#include "drive_facts.h"

#include <gtest/gtest.h>

namespace platform::dos {
namespace {

TEST(DosMountTable, ParsesAndUnescapesFields) {
    // "\040" is the octal escape for a space. The malformed line is skipped, so five lines give
    // four entries, and the last line needs no line break.
    const auto mounts = ParseMountTable(
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "server:/export /mnt/share nfs4 rw 0 0\n"
        "//host/My\\040Share /mnt/My\\040Share cifs rw 0 0\n"
        "broken-line\n"
        "user@host:/ /home/me/remote fuse.sshfs rw 0 0");
    ASSERT_EQ(mounts.size(), 4u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[0].type, "ext4");
    EXPECT_EQ(mounts[2].source, "//host/My Share");
    EXPECT_EQ(mounts[2].mountPoint, "/mnt/My Share");
    EXPECT_EQ(mounts[3].type, "fuse.sshfs");

    EXPECT_EQ(MountHolding(mounts, "/mnt/My Share/Tallimo")->type, "cifs");
    // The match must end at a path separator, so this path falls back to the mount on "/".
    EXPECT_EQ(MountHolding(mounts, "/mnt/shared")->type, "ext4");  // not below /mnt/share
    EXPECT_EQ(MountHolding(mounts, "/home/me/remote")->type, "fuse.sshfs");
    EXPECT_EQ(MountHolding({}, "/x"), nullptr);
}

TEST(DosMountTable, TheLastMountOnAPointCovers) {
    const auto mounts = ParseMountTable("a /mnt ext4 rw 0 0\nb /mnt nfs rw 0 0\n");
    // Both entries match equally well, and the later one wins.
    EXPECT_EQ(MountHolding(mounts, "/mnt/x")->source, "b");
}

TEST(DosMountTable, NetworkFileSystemsAreRemote) {
    for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs"}) {
        EXPECT_TRUE(IsRemoteFileSystem(type)) << type;
    }
    // Plain "fuse" is local; only the subtype in "fuse.sshfs" makes that one remote.
    for (const char* type : {"ext4", "btrfs", "xfs", "tmpfs", "vfat", "overlay", "fuse"}) {
        EXPECT_FALSE(IsRemoteFileSystem(type)) << type;
    }
}

TEST(DosDiskGeometry, ExactCountsComeOutExactly) {
    const std::uint64_t counts[] = {
        0,       1,         511,    512,    26'623,      26'624,           26'625,          252'927,
        252'928, 1'000'000, 65'535, 65'536, 123'456'789, 2'147'483'648ull, 4'294'901'756ull};
    for (std::uint64_t bytes : counts) {
        SCOPED_TRACE(bytes);
        const DiskFree free = DiskGeometry(bytes, bytes);
        EXPECT_EQ(DiskFreeBytes(free), bytes);
        EXPECT_GE(free.totalClusters, free.availableClusters);
    }
}

TEST(DosDiskGeometry, FileSystemCountsGetDiskLikeGeometry) {
    const DiskFree free = DiskGeometry(252'928, 10'000'000);
    EXPECT_EQ(free.bytesPerSector, 512);
    EXPECT_EQ(free.sectorsPerCluster, 1);
    // 252,928 / 512 = 494, which fits in 16 bits with one sector per cluster.
    EXPECT_EQ(free.availableClusters, 494);
    EXPECT_EQ(free.totalClusters, 10'000'000 / 512);

    const DiskFree big = DiskGeometry(4096ull * 1'000'000, 4096ull * 1'000'000);
    EXPECT_EQ(big.bytesPerSector, 512);
    // 4,096,000,000 bytes are 8,000,000 sectors; 64 per cluster would need 125,000 clusters, above
    // 65,535, while 128 gives 62,500.
    EXPECT_EQ(big.sectorsPerCluster, 128);
    EXPECT_EQ(big.availableClusters, 62'500);
    EXPECT_EQ(DiskFreeBytes(big), 4096ull * 1'000'000);
}

TEST(DosDiskGeometry, OddCountsUseSmallerSectors) {
    // An odd count has no factor of 512: 252,927 = 28,103 * 9 * 1.
    const DiskFree free = DiskGeometry(252'927, 252'927);
    EXPECT_EQ(free.availableClusters, 28'103);
    EXPECT_EQ(free.bytesPerSector, 1);
    EXPECT_EQ(free.sectorsPerCluster, 9);
}

TEST(DosDiskGeometry, SaturatesAtWhatA32BitProductHolds) {
    for (std::uint64_t bytes : {4'294'901'760ull, 4'294'967'295ull, 1ull << 40}) {
        const DiskFree free = DiskGeometry(bytes, bytes);
        // 65,535 clusters * 128 sectors * 512 bytes = 4,294,901,760, the ceiling for larger counts
        // too.
        EXPECT_EQ(DiskFreeBytes(free), 4'294'901'760u);
        EXPECT_EQ(free.availableClusters, 65'535);
    }
}

TEST(DosDiskGeometry, CountsThatCannotBeMadeRoundDown) {
    // 65,537 is prime; no three 16-bit numbers make 4,294,901,759 either.
    EXPECT_EQ(DiskFreeBytes(DiskGeometry(65'537, 65'537)), 65'536u);
    const DWORD below = DiskFreeBytes(DiskGeometry(4'294'901'759ull, 0));
    EXPECT_LT(below, 4'294'901'759u);
    // Together the two bounds allow a loss of 1 to 15 bytes.
    EXPECT_GT(below, 4'294'901'759u - 16);
}

}  // namespace
}  // namespace platform::dos
