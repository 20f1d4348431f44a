// What the DOS services read from outside: the drives settings file, the mount table, and the
// free-space figures that become a DOS disk geometry.
//
// The input is the settings file; it is also read as a mount table; its first 16 bytes are the
// free and total bytes of a disk.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "drive_facts.h"
#include "drive_settings.h"
#include "fuzz_support.h"

namespace {

using namespace platform::dos;

// Root and type are optional and tested separately, so a drive line may carry either, both or
// neither. The text can hold zero bytes, which is why a root is searched for them: one would cut
// the path short where it is used as a C string.
void CheckSettings(const std::string& text) {
    const DriveSettings settings = ParseDriveSettings(text, "/home/fuzz");
    for (const DriveLine& line : settings.drives) {
        fuzz::Expect(line.drive >= 0 && line.drive < 26, "a drive is a letter");
        if (line.root) {
            fuzz::Expect(!line.root->empty() && (*line.root)[0] == '/', "a root is absolute");
            fuzz::Expect(line.root->find('\0') == std::string::npos, "a root holds no zero");
            // Drives count from A as 0, so Z is 25. A Z: line without a root never gets here.
            fuzz::Expect(line.drive != 'Z' - 'A' || *line.root == "/", "Z: is always /");
        }
        if (line.type) {
            fuzz::Expect(
                *line.type == platform::DRIVE_NONE || *line.type == platform::DRIVE_FIXED ||
                    *line.type == platform::DRIVE_REMOVABLE || *line.type == platform::DRIVE_REMOTE,
                "a drive type the programs know");
        }
    }
    if (settings.systemDirectory) {
        fuzz::Expect(settings.systemGiven, "a system directory was given");
        fuzz::Expect(!settings.systemDirectory->empty() && (*settings.systemDirectory)[0] == '/',
                     "the system directory is absolute");
    }
    for (const std::string& warning : settings.warnings) {
        fuzz::Expect(warning.rfind("line ", 0) == 0, "a warning names its line");
    }
}

void CheckMounts(const std::string& text) {
    const std::vector<MountEntry> mounts = ParseMountTable(text);
    for (const MountEntry& entry : mounts) {
        fuzz::Expect(entry.type.find_first_of(" \t\n") == std::string::npos,
                     "a file system type is one word");
        // A plain mount point is held most closely by a mount on that very point.
        const std::string& point = entry.mountPoint;
        // "/a/../b" differs from its normal form "/b" and is passed over. "/a/" is its own normal
        // form, so the test of the last character is what leaves it out, and "/" has to be
        // admitted by name.
        if (!point.empty() && point[0] == '/' &&
            std::filesystem::path(point).lexically_normal().string() == point &&
            (point == "/" || point.back() != '/')) {
            const MountEntry* holder = MountHolding(mounts, point);
            fuzz::Expect(holder != nullptr, "a mount point is held by a mount");
            // Compared by text and not by address, since a table may list one point twice and
            // either entry is then a right answer.
            fuzz::Expect(holder->mountPoint == point, "the closest holder is the mount itself");
        }
    }
    IsRemoteFileSystem(text);
}

void CheckGeometry(std::uint64_t freeBytes, std::uint64_t totalBytes) {
    const platform::DiskFree free = DiskGeometry(freeBytes, totalBytes);
    // The cast makes the multiplication 64 bits wide, so a geometry too large for 32 bits fails
    // the checks below instead of wrapping to a small number.
    const std::uint64_t product = static_cast<std::uint64_t>(free.availableClusters) *
                                  free.bytesPerSector * free.sectorsPerCluster;
    fuzz::Expect(free.bytesPerSector >= 1 && free.sectorsPerCluster >= 1,
                 "sectors and clusters have a size");
    fuzz::Expect(product <= freeBytes, "never more space than there is");
    fuzz::Expect(product <= 4294901760ull, "what a 32-bit product holds");
    fuzz::Expect(platform::DiskFreeBytes(free) == product, "the product as a program computes it");
    // Up to 65535, n clusters of one byte will do. Above that the sector count must be a power of
    // two, where n & (n - 1) is zero: 1048576 / 512 = 2048 and 2048 & 2047 = 0, so it must be
    // exact, but 1049088 / 512 = 2049 and 2049 & 2048 = 2048, so it may be rounded down.
    if (freeBytes <= 65535 || (freeBytes % 512 == 0 && freeBytes <= 65535ull * 512 * 128 &&
                               (freeBytes / 512 & (freeBytes / 512 - 1)) == 0)) {
        fuzz::Expect(product == freeBytes, "a count three 16-bit numbers can make is exact");
    }
    // The limit is 65535 * 512 * 128 = 4294901760, and a disk of just that size already has to
    // reach it.
    if (freeBytes >= 4294901760ull) {
        fuzz::Expect(product == 4294901760ull, "a large disk reports the largest geometry");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckSettings(text);
    CheckMounts(text);
    if (size >= 16) {
        std::uint64_t freeBytes = 0, totalBytes = 0;
        std::memcpy(&freeBytes, data, 8);
        std::memcpy(&totalBytes, data + 8, 8);
        CheckGeometry(freeBytes, totalBytes);
        // Eight arbitrary bytes mostly make a number far above the limit. Shifted, 2^40 becomes
        // 1048576, which brings the smaller geometries into play.
        CheckGeometry(freeBytes >> 20, totalBytes >> 20);
    }
    return 0;
}
