/*
 * Decides whether the controls library goes into the system directory, and puts it there.
 * PlaceControlsLibrary builds the paths, inspects the installed file and then keeps it, renames it
 * or goes straight to the copy. The outcome leaves in two ways: the return value tells the caller
 * whether to go on, and installer.libraryPlaced tells ShowCompletion whether to add its notice
 * about copying by hand. The source path and library file name must be in the shared record
 * beforehand.
 */
#include "library_placement.h"

#include "file_copy.h"
#include "installer_state.h"
#include "installer_ui.h"
#include "platform/dos.h"
#include "platform/win.h"

namespace install {

using namespace platform;

namespace {

// The DOS date keeps the year since 1980 in the top seven bits, then four bits of month and five
// of day: 13, 11 and 23 here.
constexpr WORD kFirstCurrentDate = 0x1B77;  // 23 November 1993, packed

}  // namespace

// With the year in the highest bits and the day in the lowest, a plain unsigned comparison is
// chronological: 0x1B76, one day earlier, is outdated and 0x1B77 is not.
bool IsOutdatedLibraryDate(WORD dosDate) {
    return dosDate < kFirstCurrentDate;
}

LibraryPaths MakeLibraryPaths(const std::string& systemDirectory, const std::string& sourcePath,
                              const std::string& libraryFileName) {
    std::string system = systemDirectory;
    for (char& c : system) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    // The installed name is fixed, so a source found as ~ctl3dv2.dll still arrives as ctl3dv2.dll.
    return {JoinDosPath(sourcePath, libraryFileName), JoinDosPath(system, "ctl3dv2.dll"),
            JoinDosPath(system, "ctl3dv2.~dl")};
}

InstalledLibrary InspectInstalledLibrary(const std::string& installedPath) {
    int handle = -1;
    const int error =
        DosOpen(installedPath.c_str(), OpenAccess::Read, OpenShare::Compatible, &handle);
    // Only these two errors prove that nothing is there. With another error a file may exist, and
    // reporting it absent would let the copy overwrite it.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return InstalledLibrary::Absent;
    }
    if (error != DOS_OK) {
        return InstalledLibrary::Inaccessible;
    }
    WORD date = 0, time = 0;
    const int timeError = DosGetFileTime(handle, &date, &time);
    // Closed before the error is looked at, so neither outcome leaves the handle open.
    DosClose(handle);
    if (timeError != DOS_OK) {
        return InstalledLibrary::Inaccessible;
    }
    return IsOutdatedLibraryDate(date) ? InstalledLibrary::Outdated : InstalledLibrary::Current;
}

bool RetireOutdatedLibrary(const LibraryPaths& paths) {
    int handle = -1;
    // This open only tests whether an earlier backup exists; it has to go because a DOS rename
    // does not replace an existing file.
    if (DosOpen(paths.old.c_str(), OpenAccess::Read, OpenShare::Compatible, &handle) == DOS_OK) {
        DosClose(handle);
        DosDelete(paths.old.c_str());
    }
    // Opening for writing with all sharing denied shows whether the library is in use or
    // protected. The handle is closed again before the rename.
    if (DosOpen(paths.installed.c_str(), OpenAccess::ReadWrite, OpenShare::DenyReadWrite,
                &handle) != DOS_OK) {
        return false;
    }
    DosClose(handle);
    DosRename(paths.installed.c_str(), paths.old.c_str());
    return true;
}

void ReportSystemDirectoryProblem(HWND dialog) {
    installer.libraryPlaced = false;
    InstallMessageBox(dialog,
                      "Unable to write to WINDOWS SYSTEM directory.\r\n\nYou will need to "
                      "manually copy CTL3DV2.DLL to that directory, or to the WINDOWS directory if "
                      "the SYSTEM directory is write protected.",
                      MB_OK | MB_ICONEXCLAMATION);
}

bool PlaceControlsLibrary(HWND dialog) {
    // Assumed placed until a problem clears it, so keeping a current copy counts as placed.
    installer.libraryPlaced = true;
    SetStatus(dialog, "Checking SYSTEM Directory ...");

    char systemDirectory[260];
    const UINT length = GetSystemDirectory(systemDirectory, sizeof systemDirectory);
    // On success the length excludes the terminator, 17 for C:\WINDOWS\SYSTEM; when the buffer is
    // too small it is the size needed, and the buffer must not be used.
    if (length == 0 || length >= sizeof systemDirectory) {  // none, or longer than a path can be
        ReportSystemDirectoryProblem(dialog);
        return true;
    }
    const LibraryPaths paths =
        MakeLibraryPaths(systemDirectory, installer.sourcePath, installer.libraryFileName);

    switch (InspectInstalledLibrary(paths.installed)) {
        case InstalledLibrary::Inaccessible:
            ReportSystemDirectoryProblem(dialog);
            return true;
        case InstalledLibrary::Current:
            InstallMessageBox(
                dialog,
                "There is already a copy of CTL3DV2.DLL in your WINDOWS\\SYSTEM "
                "directory that seems to be current.  It will not be replaced.\r\n\nIf "
                "Tallimo reports that it is outdated, you should manually replace it "
                "with the backup copy in the Tallimo directory.  See README.TXT if you "
                "need to do this.",
                MB_OK);
            RepaintDialog(dialog);
            return true;
        case InstalledLibrary::Outdated:
            if (InstallMessageBox(
                    dialog,
                    "An outdated copy of CTL3DV2.DLL has been found in your WINDOWS\\SYSTEM "
                    "directory. Is it OK to rename it as \"CTL3DV2.~DL\" so the newer version can "
                    "be "
                    "installed?  The new version is compatible with programs that use older "
                    "versions.\r\n\nIf you answer NO, you may need to manually copy the new "
                    "version "
                    "to the WINDOWS\\SYSTEM directory for proper Tallimo graphics.  See README.TXT",
                    MB_YESNO | MB_ICONQUESTION) != IDYES) {
                return true;
            }
            if (!RetireOutdatedLibrary(paths)) {
                InstallMessageBox(
                    dialog,
                    "Unable to access the old CTL3DV2.DLL.  May be in use, or directory "
                    "may be write protected.\r\n\nFile not replaced.",
                    MB_OK);
                installer.libraryPlaced = false;
                return true;
            }
            break;
        case InstalledLibrary::Absent:
            break;
    }

    // Reached when no library was there or the outdated one has been dealt with; repaints what the
    // message box covered before the copy starts.
    RepaintDialog(dialog);
    SetStatus(dialog, "    Copying CTL3DV2.DLL ...");
    return CopyFileBytes(paths.source, paths.installed);
}

}  // namespace install
