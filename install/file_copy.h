// Putting the product files into the target directory: the upgrade move into OLDTALLO and the
// copy step.
#pragma once

#include <string>

#include "platform/types.h"

namespace install {

using platform::HWND;

// "C:\TALLIMO" + "TALLO.EXE" -> "C:\TALLIMO\TALLO.EXE"; a root "C:\" gets no second backslash.
std::string JoinDosPath(const std::string& directory, const std::string& name);
// And back: "C:\TALLIMO\" and "TALLO.EXE" of "C:\TALLIMO\TALLO.EXE"; "" and the name itself for a
// bare name.
std::string DosDirectoryPart(const std::string& name);
std::string DosBareName(const std::string& name);

// The product files copied after the library's backup, in order, as named in the messages.
constexpr const char* kProductFileNames[] = {"TALLO.EXE", "TALLOREP.EXE", "TALLO.HLP",
                                             "README.TXT"};

// Copies a file's bytes in blocks of 512 and gives the copy the source's date and time. The
// copy is written under a name of its own beside the target and takes the target's name only
// when it is whole and on the disk, so the target holds its old file or the whole new one. False
// when the source cannot be opened or read, the copy cannot be created, a write takes fewer
// bytes than given, or the copy cannot be committed, closed or renamed; the target is then as
// it was.
bool CopyFileBytes(const std::string& sourceName, const std::string& targetName);

// Moves the program files of an earlier installation in targetPath into its OLDTALLO
// subdirectory and sets upgradeFound. A file that already holds what is being installed is no
// earlier version and stays. False when a program file is still in targetPath because it could
// not be moved: the copy would then replace the only copy of it, so the installation stops
// (ReportMoveError) instead. Nothing of the source directory is ever moved or deleted.
bool MoveOldProgramFiles();
bool MoveToOldFolder(const char* name);  // true when moved, or not there
void ReportMoveError(HWND dialog);

// Copies one file from sourcePath into targetPath under the same name; ctl3dv2.dll is stored
// under its backup name ~ctl3dv2.dll. Shows nothing.
bool CopyFileToTarget(const std::string& name);

// Creates targetPath level by level from the root of its drive, each level on the status line.
// Failures are not reported: the first copy into the directory then fails.
void CreateTargetDirectories(HWND dialog);

// The copy step: the library placement, the directories, the backup of the library, the four
// product files and the sample series. False after a failure whose message has been shown.
bool CopyProductFiles(HWND dialog);
bool CopyWithStatus(HWND dialog, const char* name);
void ReportCopyError(HWND dialog, const char* what);

}  // namespace install
