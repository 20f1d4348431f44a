/*
 * Compares files and directories with the installer's source and adds up what an installation
 * writes. Names are matched by disk identity, contents by reading both files, so a source reached
 * through another name is still recognised.
 */
#include "source_files.h"

#include <cstring>

#include "file_copy.h"
#include "installer_state.h"
#include "platform/dos.h"
#include "sample_series.h"
#include "target_checks.h"

namespace install {

using namespace platform;

namespace {

// If either identity cannot be read the answer is false, so an unreadable name counts as
// different.
bool SameOnDisk(const std::string& a, const std::string& b) {
    FileIdentity first;
    FileIdentity second;
    return DosGetFileIdentity(a.c_str(), &first) == DOS_OK &&
           DosGetFileIdentity(b.c_str(), &second) == DOS_OK && first == second;
}

std::uint64_t SizeOf(const std::string& name) {
    FindData found;
    // Stays 0 when the file is not found.
    std::uint64_t size = 0;
    if (DosFindFirst(name.c_str(), 0, &found) == DOS_OK) {
        size = found.size;
    }
    DosFindClose(&found);
    return size;
}

}  // namespace

bool IsSourceDirectory(const std::string& directory) {
    // The text comparison comes first and settles equal names even when no identity can be read.
    return EqualsIgnoreAsciiCase(directory, installer.sourcePath) ||
           SameOnDisk(directory, installer.sourcePath);
}

bool IsSourceFile(const std::string& file) {
    return SameOnDisk(file, JoinDosPath(installer.sourcePath, DosBareName(file)));
}

bool HoldsSourceBytes(const std::string& file, const std::string& sourceName) {
    int one = -1;
    int other = -1;
    if (DosOpen(file.c_str(), OpenAccess::Read, OpenShare::Compatible, &one) != DOS_OK) {
        return false;
    }
    const std::string source = JoinDosPath(installer.sourcePath, sourceName);
    if (DosOpen(source.c_str(), OpenAccess::Read, OpenShare::Compatible, &other) != DOS_OK) {
        DosClose(one);
        return false;
    }
    char a[512];
    char b[512];
    bool same = true;
    UINT gotA = 0;
    UINT gotB = 0;
    // A short read ends the loop. Two equal files of 1024 bytes take a third read of 0 bytes, and
    // differing lengths show up as unequal counts.
    do {
        if (DosRead(one, a, sizeof a, &gotA) != DOS_OK ||
            DosRead(other, b, sizeof b, &gotB) != DOS_OK || gotA != gotB ||
            std::memcmp(a, b, gotA) != 0) {
            same = false;
            break;
        }
    } while (gotA == sizeof a);
    DosClose(other);
    DosClose(one);
    return same;
}

std::uint64_t BytesToInstall() {
    std::uint64_t bytes = SizeOf(JoinDosPath(installer.sourcePath, installer.libraryFileName));
    for (const char* name : kProductFileNames) {
        bytes += SizeOf(JoinDosPath(installer.sourcePath, name));
    }
    // The series adds 72 + 3 * 1488 = 4536 bytes.
    return bytes + kSampleDefinitionSize + 3 * kSampleMonthFileSize;
}

}  // namespace install
