// The drive map: which directory of the system (a Linux directory, or a Windows one) each drive
// letter stands for, the current drive and directory, and DOS names resolved into the system's
// paths (the host paths of host_files.h) without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host_files.h"
#include "platform/types.h"

namespace platform::dos {

constexpr int kDriveCount = 26;
constexpr int kDriveC = 2;
constexpr int kDriveZ = 25;

// A DOS name walked down from its drive's root. Components that exist carry their own case;
// the first one that does not exist, and all after it, keep the case given.
struct Resolved {
    int error = 0;  // ERROR_INVALID_NAME, ERROR_INVALID_DRIVE, or DOS_OK for the rest
    int drive = -1;
    std::vector<std::string> components;  // below the drive's root
    std::string hostPath;
    bool parentExists = false;  // every component but the last names an existing directory
    bool exists = false;        // the whole name exists (then `info` tells what it is)
    bool lastHasWildcards = false;
    HostInfo info;
};

// wildcards: whether the last component may hold '*' and '?' (find patterns).
Resolved Resolve(const char* dosName, bool wildcards = false);

// The error of a name that cannot be opened or made: ERROR_INVALID_NAME as such, an unmapped
// drive as ERROR_PATH_NOT_FOUND (as DOS answers for files); DOS_OK otherwise.
int NameError(const Resolved& resolved);

// Resolves a name and tells, as DOS does, what keeps a service from using it: the name's own
// error (NameError), ERROR_PATH_NOT_FOUND when its directory does not exist, with Must::Exist
// ERROR_FILE_NOT_FOUND when the name does not, and with Must::BeDirectory ERROR_PATH_NOT_FOUND
// when it is no existing directory; DOS_OK otherwise. `resolved` holds the resolution in every
// case.
enum class Must { HaveDirectory, Exist, BeDirectory };
int ResolveExisting(const char* dosName, Must must, Resolved* resolved, bool wildcards = false);

bool DriveMapped(int drive);
// The drive's host root, made first for a drive configured without one.
std::optional<std::string> DriveRoot(int drive);
// The drive that holds the working directory: the one the program last made current while
// the working directory still lies below its root, else the one with the longest matching root.
int CurrentDrive();
// The same for a working directory already asked for ("" when there is none).
int CurrentDriveOf(const std::string& workingDirectory);
// The host directory that is current on a drive: the working directory for the current
// drive, the directory it was left in (or its root) for the others.
std::optional<std::string> CurrentDirectoryOf(int drive);
// Makes `drive` current with `hostDirectory` (below its root) as the working directory.
int EnterDirectory(int drive, const std::string& hostDirectory);
std::optional<UINT> DriveTypeSetting(int drive);
std::optional<std::uint64_t> DriveFreeSetting(int drive);

// What the settings say of the system directory: nothing (nullopt), "none" (an empty inner
// optional) or a host directory.
std::optional<std::optional<std::string>> SystemDirectorySetting();

// A host path made absolute against the working directory, with symbolic links resolved as
// far as it exists and ".", ".." and doubled slashes removed.
std::string CanonicalPath(const std::string& path);
std::string JoinHostPath(const std::string& directory, const std::string& name);
// The directory holding a canonical path (a root holds itself).
std::string ParentDirectory(const std::string& path);

}  // namespace platform::dos
