// What the installer knows of its source directory: whether a name reaches it or one of its
// files on the disk (another drive letter, a link), whether a file already holds the bytes
// being installed, and how many bytes an installation copies.
#pragma once

#include <cstdint>
#include <string>

namespace install {

// The directory is the source directory: the same text without regard to case, or another
// name for the same directory on the disk.
bool IsSourceDirectory(const std::string& directory);

// The file is the source directory's file of the same name itself (the source reached under
// another name, or a link to it); the installer never moves or deletes such a file.
bool IsSourceFile(const std::string& file);

// The file holds exactly the bytes of the source's file `sourceName`: it is what is being
// installed, not an earlier version. False when either cannot be read whole.
bool HoldsSourceBytes(const std::string& file, const std::string& sourceName);

// The bytes an installation into another directory writes there: the library's backup, the
// four product files and the sample series.
std::uint64_t BytesToInstall();

}  // namespace install
