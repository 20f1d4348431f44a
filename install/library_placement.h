// Placing the 3-D controls library CTL3DV2.DLL in the Windows system directory.
#pragma once

#include <string>

#include "platform/types.h"

namespace install {

using platform::HWND;
using platform::WORD;

// The installed library is outdated when its last-write date is before 23 November 1993.
bool IsOutdatedLibraryDate(WORD dosDate);

struct LibraryPaths {
    std::string source;     // the library in the source directory
    std::string installed;  // ctl3dv2.dll in the system directory
    std::string old;        // ctl3dv2.~dl in the system directory
};
// systemDirectory as the platform reports it; its letters A to Z are turned to lower case.
LibraryPaths MakeLibraryPaths(const std::string& systemDirectory, const std::string& sourcePath,
                              const std::string& libraryFileName);

enum class InstalledLibrary {
    Absent,  // the file or the directory does not exist
    Outdated,
    Current,
    Inaccessible,  // it could not be opened for another reason
};
InstalledLibrary InspectInstalledLibrary(const std::string& installedPath);

// Deletes an earlier ctl3dv2.~dl, then renames the outdated library to it. False, with nothing
// renamed, when the library cannot be opened for exclusive access (in use or write-protected).
bool RetireOutdatedLibrary(const LibraryPaths& paths);

// The whole step. False only when the copy into the system directory failed; every other
// problem has been reported and the installation goes on. Sets and clears libraryPlaced.
bool PlaceControlsLibrary(HWND dialog);
void ReportSystemDirectoryProblem(HWND dialog);

}  // namespace install
