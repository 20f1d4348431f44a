// DOS file services over the host's files: drive letters mapped to directories, names matched
// without regard to case, DOS wildcards, packed DOS dates, free space per drive. The programs
// reach every file through these calls and never through POSIX.
//
// Names given to these calls are DOS names: "S9009403.DAT", "sub\\file.txt", "C:\\TALLIMO\\X.INI",
// "..\\A". Components are separated by backslashes; ".." stops at the drive's root, so no name
// leaves its drive. A name that cannot be mapped (a NUL byte, a '/' inside a component, a ':'
// other than after the drive letter, a wildcard outside a search pattern) fails with
// ERROR_INVALID_NAME, an unmapped drive with ERROR_PATH_NOT_FOUND, never reaching the file
// system.
//
// Fault injection (`fail WHAT [N]`, platform::ShouldFail), counted once per call of the
// program: "dos-open" (DosOpen, FileOpen "r..."), "dos-create" (DosCreate, DosCreateNew,
// FileOpen "w..." and "a..."), "dos-read" (DosRead, FileRead, FileGets, FileGetc), "dos-write"
// (DosWrite, FileWrite, FilePuts, FilePrintf; fails as a full disk: nothing written, a short
// count), "dos-rename" (DosRename, FileRename), "dos-delete" (DosDelete, FileRemove),
// "dos-mkdir" (DosMakeDirectory), "dos-settime" (DosSetFileTime), "dos-create" also for
// DosCreateExclusive, DosCreateScratch and DosCreateTemporary, "dos-commit" (DosCommit),
// "dos-replace" (DosReplace, DosReplaceAndClose); FileOpenWaiting counts as one FileOpen however
// often it tries. A failed open, create, rename, delete, mkdir, settime, commit or replace reports
// ERROR_ACCESS_DENIED.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/types.h"

namespace platform {

// ---- Error codes (the DOS ones the programs tell apart) ----
constexpr int DOS_OK = 0;
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_PATH_NOT_FOUND = 3;
constexpr int ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr int ERROR_ACCESS_DENIED = 5;
constexpr int ERROR_INVALID_HANDLE = 6;
constexpr int ERROR_INVALID_DATA = 13;  // DosSetFileTime: a date or time field out of range
constexpr int ERROR_INVALID_DRIVE = 15;
constexpr int ERROR_NOT_SAME_DEVICE = 17;
constexpr int ERROR_NO_MORE_FILES = 18;
constexpr int ERROR_WRITE_PROTECT = 19;
constexpr int ERROR_SHARING_VIOLATION = 32;
constexpr int ERROR_DISK_FULL = 39;
constexpr int ERROR_FILE_EXISTS = 80;
constexpr int ERROR_INVALID_NAME = 123;
constexpr int ERROR_NEGATIVE_SEEK = 131;

// ---- Drives ----
constexpr UINT DRIVE_NONE = 0;  // GetDriveType's 0: the drive cannot be determined / does not exist
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;

// drive: 0 = A:, 1 = B:, 2 = C: ... (the numbering of GetDriveType)
UINT GetDriveType(int drive);

int DosGetCurrentDrive();           // 0 = A:
int DosSetCurrentDrive(int drive);  // error code
// The current directory of a drive (0 = current drive, 1 = A: ...), without drive and leading
// backslash, upper case as DOS reports it: "TALLIMO\\DATA" or "" for the root.
int DosGetCurrentDirectory(int drive, std::string* directory);
int DosChangeDirectory(const char* dosPath);
// The full DOS path of the current directory: "C:\\TALLIMO".
std::string DosCurrentPath();

struct DiskFree {
    WORD availableClusters = 0;
    WORD totalClusters = 0;
    WORD bytesPerSector = 0;
    WORD sectorsPerCluster = 0;
};
// drive: 0 = current, 1 = A: ... Error code.
int DosGetDiskFree(int drive, DiskFree* free);
// The product availableClusters * bytesPerSector * sectorsPerCluster, as a program computes it.
DWORD DiskFreeBytes(const DiskFree& free);

// ---- Files by handle ----
enum class OpenAccess { Read, Write, ReadWrite };
enum class OpenShare { Compatible, DenyReadWrite, DenyWrite, DenyRead, DenyNone };
int DosOpen(const char* dosName, OpenAccess access, OpenShare share, int* handle);
int DosCreate(const char* dosName, int* handle);     // truncates an existing file
int DosCreateNew(const char* dosName, int* handle);  // ERROR_FILE_EXISTS when it exists
// A scratch or side file of the program's own, made anew: whatever has the name (a file, a
// symbolic link, a FIFO; not a directory) is removed, and a new file is created exclusively in
// its place, never through a link. Anyone who can write the directory can plant a link on a
// well-known scratch name; it is the link that goes, and its target is never written.
// Scratch files are deleted should the program be interrupted (SIGTERM, SIGINT, SIGHUP) while
// they are still there.
int DosCreateScratch(const char* dosName, int* handle);
// A new file as DosCreateNew (ERROR_FILE_EXISTS when the name is taken, a link included) that
// the program writes and then puts in place or deletes: deleted should the program be
// interrupted before then, and marked as this program's temporary file, where the file system
// keeps such marks, until DosFinishTemporary. A later run can so tell one that a killed run left
// behind (DosIsLeftTemporary) from a user's own file of that name.
int DosCreateTemporary(const char* dosName, int* handle);
// The temporary file is whole and about to take its name: its mark goes.
int DosFinishTemporary(int handle);
// An ordinary file with the mark of a run that no longer runs, which no process has open for
// writing: safe to delete. FALSE for anything else, a link or a user's file of any name.
BOOL DosIsLeftTemporary(const char* dosName);
int DosRead(int handle, void* buffer, UINT count, UINT* done);
int DosWrite(int handle, const void* buffer, UINT count, UINT* done);  // a short write: disk full
enum class SeekFrom { Start, Current, End };
int DosSeek(int handle, LONG offset, SeekFrom from, DWORD* position);
int DosClose(int handle);
int DosGetFileTime(int handle, WORD* date, WORD* time);
int DosSetFileTime(int handle, WORD date, WORD time);
// DosCreate held exclusively (OpenShare::DenyReadWrite) from the start: refused with
// ERROR_SHARING_VIOLATION, and nothing truncated, while another open holds or writes the file.
// Never through a link: a link (or a FIFO, a device) on the name is removed and the file made
// in its place, so the file it led to is never written.
int DosCreateExclusive(const char* dosName, int* handle);
// Puts everything written through the handle on the disk itself before it returns (fsync).
int DosCommit(int handle);

// Only ordinary files are opened for reading; anything else (a FIFO, a device, a socket) is
// refused with ERROR_ACCESS_DENIED, as a file that cannot be read, and no open ever blocks.

// ---- Files another program holds for a moment ----
// Runs `step` again while it answers ERROR_SHARING_VIOLATION, for about two seconds at most,
// and returns its last answer. A program holds a file exclusively for the moment of its own
// update only (the counting program while it saves a month), so a file found busy is waited
// for rather than taken for missing or unreadable.
int DosRetryWhileBusy(const std::function<int()>& step);

// ---- Files by name ----
int DosDelete(const char* dosName);
int DosRename(const char* oldName, const char* newName);  // may move into another directory
// Gives newFile the name `name` in one step, replacing the file of that name if there is one: a
// reader finds the old file or the new one, never neither and never a mix. Both on the same
// drive; an existing file of that name keeps its stored case; a read-only one or a directory is
// not replaced (ERROR_ACCESS_DENIED). The directory entry is committed (as far as the file
// system can) before it returns.
int DosReplace(const char* newFile, const char* name);
// DosReplace for a new file still held open (DosCreateExclusive) through `handle`: the handle
// is closed right after the rename, before the directory entry is committed, so that the lock
// on the file ends the moment it has its name. Its contents must have been committed
// (DosCommit) before. When the rename fails, the handle stays open and the file held.
int DosReplaceAndClose(int handle, const char* newFile, const char* name);
int DosMakeDirectory(const char* dosPath);
int DosRemoveDirectory(const char* dosPath);
// What a name stands for on the disk: two names have the same identity exactly when they reach
// the same file or directory, whatever drive letter, link or ".." spelling leads there.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};
int DosGetFileIdentity(const char* dosName, FileIdentity* identity);
constexpr BYTE ATTR_READONLY = 0x01;
constexpr BYTE ATTR_HIDDEN = 0x02;
constexpr BYTE ATTR_SYSTEM = 0x04;
constexpr BYTE ATTR_DIRECTORY = 0x10;
constexpr BYTE ATTR_ARCHIVE = 0x20;
int DosGetAttributes(const char* dosName, BYTE* attributes);

// ---- Finding files ----
// Wildcards match the name part and the extension part (after the last period) apart; '?'
// matches one character, or none at the end of its part; '*' any run of characters.
// Results come sorted by name (without regard to case). No match: ERROR_NO_MORE_FILES.
struct FindData {
    std::string name;  // as stored on disk (its own case)
    BYTE attributes = 0;
    WORD date = 0, time = 0;
    DWORD size = 0;
    std::uint64_t searchId = 0;  // the layer's own; pass the same record to DosFindNext
};
// attributes: 0 finds ordinary files; ATTR_DIRECTORY adds directories.
int DosFindFirst(const char* dosPattern, BYTE attributes, FindData* found);
int DosFindNext(FindData* found);
void DosFindClose(FindData* found);
bool MatchesDosPattern(const char* pattern, const char* name);

// ---- Packed DOS dates and times ----
// The days of `month` (1 to 12) in `year` of the Gregorian calendar; 0 for another month.
constexpr int DosDaysInMonth(int month, int year) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}
// date: bits 15-9 year - 1980, 8-5 month, 4-0 day; time: 15-11 hour, 10-5 minute, 4-0 seconds / 2.
WORD PackDosDate(int year, int month, int day);
WORD PackDosTime(int hour, int minute, int second);

// ---- Buffered streams, in the manner of the C runtime ----
// mode: "rb", "wb", "ab", "r+b", "w+b". Every call reports failure the way the C runtime does.
struct DosFile;
DosFile* FileOpen(const char* dosName, const char* mode);
// FileOpen that waits while the file is busy (DosRetryWhileBusy) and tells why it failed: *error
// is DOS_OK with a stream, else the open's DOS error (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_SHARING_VIOLATION while still busy ...).
DosFile* FileOpenWaiting(const char* dosName, const char* mode, int* error);
// A stream over a handle the program opened (the C runtime's fdopen); the stream owns it from
// then on and FileClose closes it. nullptr, with the handle still open, for a bad mode or handle.
DosFile* FileOpenHandle(int handle, const char* mode);
int FileClose(DosFile* file);  // 0, or EOF on a failed flush
// Reads at most size - 1 bytes, stopping after a line feed; nullptr at end of file or error.
char* FileGets(char* buffer, int size, DosFile* file);
std::size_t FileRead(void* buffer, std::size_t size, std::size_t count, DosFile* file);
std::size_t FileWrite(const void* buffer, std::size_t size, std::size_t count, DosFile* file);
int FilePuts(const char* text, DosFile* file);  // EOF on failure
int FilePrintf(DosFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
int FileGetc(DosFile* file);
int FileSeek(DosFile* file, long offset, int whence);  // whence: 0 set, 1 current, 2 end
long FileTell(DosFile* file);
int FileFlush(DosFile* file);
int FileEof(DosFile* file);
int FileError(DosFile* file);
int FileHandle(DosFile* file);        // the DOS handle beneath, for DosGetFileTime and the like
int FileRemove(const char* dosName);  // 0 or -1
int FileRename(const char* oldName, const char* newName);  // 0 or -1
constexpr int FILE_EOF = -1;

// ---- The drive map, for the layer's own use (backends, settings, tests) ----
// A host path for a DOS name, resolved case-insensitively component by component; a component
// that does not exist keeps the case given. std::nullopt when the name cannot be mapped.
std::optional<std::string> ToHostPath(const char* dosName);
// The DOS form of a host path, through the longest matching drive root; nullopt if none maps.
std::optional<std::string> ToDosPath(const std::string& hostPath);

struct DriveSetting {
    char letter = 'C';
    UINT type = DRIVE_FIXED;
    std::optional<std::string> root;         // host directory; nullopt keeps the mapped one
    std::optional<std::uint64_t> freeBytes;  // overrides statvfs
};
void ConfigureDrive(const DriveSetting& setting);
// GetSystemDirectory's answer: a host directory (created on demand), or nullopt for "none".
void SetSystemDirectory(std::optional<std::string> hostDirectory);
// Forget every setting and read the defaults again (Z: = /, C: = home, the settings file).
void ResetDriveMap();

}  // namespace platform
