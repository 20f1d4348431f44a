// What the DOS services ask of the system's own files: one interface, answered on Linux by
// host_files_posix.cpp and on Windows by host_files_win32.cpp.
//
// Host paths use '/' between components on both systems. On Linux they are the file system's
// bytes and start at "/"; on Windows they start at a drive ("C:/") and hold the programs' code
// page (Windows-1252), which the Windows calls turn into UTF-16 and back.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "file_handles.h"
#include "platform/dos.h"

namespace platform::dos {

// What a name leads to (links followed).
struct HostInfo {
    bool directory = false;
    bool regular = false;
    bool device = false;    // a character device: one that may be written to, never read from
    bool readOnly = false;  // no write permission bits / the read-only attribute
    std::uint64_t size = 0;
    std::time_t modified = 0;
    // Which file it is: equal for two names of the same file or directory.
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    bool SameFileAs(const HostInfo& other) const {
        return volume == other.volume && file == other.file;
    }
};

// ---- Paths ----
// How much of an absolute path names its file system before the first '/': "" on Linux, the
// drive ("C:") on Windows. 0 for a path that is not absolute.
std::size_t HostRootLength(const std::string& path);
bool HostIsAbsolute(const std::string& path);
// The system's separators turned into '/' (Windows); the path as it is on Linux.
std::string HostSeparators(const std::string& path);
// The working directory; "" when it was removed.
std::string HostWorkingDirectory();
int HostChangeDirectory(const std::string& directory);  // DOS error
// An existing path made absolute, with every link resolved and the case stored on disk; nullopt
// when it does not exist.
std::optional<std::string> HostRealPath(const std::string& path);
// Two spellings of the same absolute path's first part: Windows drive letters ignore case.
bool HostSamePrefix(const std::string& path, const std::string& root, std::size_t length);
// A new private directory in the system's temporary directory; nullopt when none can be made.
std::optional<std::string> HostMakeTemporaryDirectory(const std::string& prefix);

// ---- Names ----
// Whether two names that differ in case are two names (Linux) or one (Windows).
bool HostCaseSensitive();
bool HostStat(const std::string& path, HostInfo* info);
// DOS's read-only attribute: no write access for us, a read-only file system included.
bool HostWriteProtected(const std::string& path, const HostInfo& info);
// When the name itself is there (a dangling link included), its last component as the
// directory stores it: as given on Linux, in its own case on Windows, where names ignore case.
std::optional<std::string> HostStoredName(const std::string& path);
// The names of a directory's entries, without "." and ".."; empty when it cannot be read.
std::vector<std::string> HostListDirectory(const std::string& directory);
// A watch on a directory's entries, told of every name made, removed or renamed in it by this
// process or any other, so that a listing read after the watch was made can be kept up to date
// instead of read again. nullopt where the system cannot watch the directory for every writer
// (a network file system, for one).
std::optional<int> HostWatchDirectory(const std::string& directory);
struct HostEntryChange {
    std::string name;
    bool added = false;  // else removed
};
// The changes the watch has seen since it was last asked, in order; false when it can no longer
// tell them all (the directory itself moved or went, or changes were lost): read it again.
bool HostDirectoryChanges(int watch, std::vector<HostEntryChange>* changes);
void HostUnwatchDirectory(int watch);
int HostDeleteFile(const std::string& path);
// For a scratch file: whatever has the name goes (a link itself, never its target); a
// directory is refused with ERROR_ACCESS_DENIED.
int HostRemoveForScratch(const std::string& path);
// For a file held exclusively while it is written (DosCreateExclusive): whatever has the name
// but an ordinary file or a directory goes (a link itself, never its target; a FIFO; a device).
int HostRemoveUnlessFile(const std::string& path);
int HostMakeDirectory(const std::string& path);  // ERROR_ACCESS_DENIED when the name exists
int HostRemoveDirectory(const std::string& path);
// Renames; the new name must not exist (ERROR_ACCESS_DENIED when it does).
int HostRenameNoReplace(const std::string& from, const std::string& to);
// Renames over whatever file has the new name, in one step.
int HostRenameReplacing(const std::string& from, const std::string& to);
// Puts a directory's entries on the disk, as far as the system can.
void HostCommitDirectory(const std::string& directory);

// ---- Open files ----
// The system's part of OpenByName, once the name is known to be fit for the open: share modes,
// creation, truncation and the refusal of anything but an ordinary file (a character device
// only for writing). `resolved` is the name as Resolve found it.
int HostOpen(const struct Resolved& resolved, OpenAccess access, OpenShare share, CreateMode mode,
             HostFile* file);
// Whole transfers, retried over short counts; a full disk ends a write early with DOS_OK.
int HostRead(HostFile file, void* buffer, std::size_t count, std::size_t* done);
int HostWrite(HostFile file, const void* buffer, std::size_t count, std::size_t* done);
int HostSeek(HostFile file, std::int64_t offset, SeekFrom from, std::uint64_t* position);
int HostClose(HostFile file);
int HostFileInfo(HostFile file, HostInfo* info);
int HostSetModified(HostFile file, std::time_t modified);
int HostCommit(HostFile file);

// ---- The program's own temporary files ----
// The ordinary file now at `path`, made by this process, is deleted should the program be
// interrupted (SIGTERM, SIGINT or SIGHUP on Linux) while it is still there; a file that has taken
// the name since is another file and stays. A signal that is ignored or has a handler of the
// program's own keeps it.
void HostDeleteOnInterrupt(const std::string& path);
// Puts on the open file, or takes off it, the mark of a temporary file of this process (where
// the file system keeps such marks; without them nothing is marked).
void HostMarkTemporary(HostFile file, bool mark);
// Whether `path` is an ordinary file with the mark of a process that no longer runs and that no
// process has open for writing: a temporary file a killed run left behind.
bool HostLeftTemporary(const std::string& path);

// ---- Drives ----
// The letters (0 = A:) a drive map has before any setting, with their roots: on Linux Z: is "/"
// and C: the home directory; on Windows every drive is itself.
std::vector<std::pair<int, std::string>> HostDefaultDrives();
// A root no setting may change: Linux's Z:, which is always "/".
std::optional<std::string> HostFixedRoot(int drive);
// The type of the drive whose root directory this is (DRIVE_NONE when it is not there).
UINT HostDriveType(const std::string& root);
// Free and total bytes of the file system holding `root`.
bool HostDiskSpace(const std::string& root, std::uint64_t* available, std::uint64_t* total);

// The local time of a moment, as the C runtime's thread-safe call gives it.
bool HostLocalTime(std::time_t seconds, std::tm* local);

}  // namespace platform::dos
