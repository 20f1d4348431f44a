#include "file_copy.h"

#include <cstdio>

#include "installer_state.h"
#include "installer_ui.h"
#include "library_placement.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "sample_series.h"
#include "target_checks.h"

namespace install {

using namespace platform;

namespace {

// The files of an earlier installation, in the order they are moved. bwcc.dll is moved but
// never copied.
constexpr const char* kOldProgramFiles[] = {"bwcc.dll",  "~ctl3dv2.dll", "ctl3dv2.dll",
                                            "tallo.exe", "tallorep.exe", "tallo.hlp",
                                            "readme.txt"};
constexpr const char* kProductFiles[] = {"TALLO.EXE", "TALLOREP.EXE", "TALLO.HLP", "README.TXT"};
constexpr const char kOldFolder[] = "oldtallo";

bool IsDirectory(const std::string& path) {
    BYTE attributes = 0;
    return DosGetAttributes(path.c_str(), &attributes) == DOS_OK &&
           (attributes & ATTR_DIRECTORY) != 0;
}

}  // namespace

std::string JoinDosPath(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '\\') {
        return directory + name;
    }
    return directory + "\\" + name;
}

bool CopyFileBytes(const std::string& sourceName, const std::string& targetName) {
    int source = -1;
    if (DosOpen(sourceName.c_str(), OpenAccess::Read, OpenShare::Compatible, &source) != DOS_OK) {
        return false;
    }
    int target = -1;
    if (DosCreate(targetName.c_str(), &target) != DOS_OK) {
        DosClose(source);
        return false;
    }
    char buffer[512];
    bool ok = true;
    UINT got = 0;
    do {
        // A read error would otherwise pass for the end of the file and leave a short copy.
        if (DosRead(source, buffer, sizeof buffer, &got) != DOS_OK) {
            ok = false;
            break;
        }
        UINT put = 0;
        if (DosWrite(target, buffer, got, &put) != DOS_OK || put != got) {
            ok = false;
            break;
        }
    } while (got == sizeof buffer);

    if (ok) {
        // The date and time are set on the open copy; nothing is written after them.
        WORD date = 0, time = 0;
        if (DosGetFileTime(source, &date, &time) == DOS_OK) {
            DosSetFileTime(target, date, time);
        }
    }
    if (DosClose(target) != DOS_OK) {
        ok = false;
    }
    DosClose(source);
    return ok;
}

// Whether a file of that name is there, readable or not: one that cannot be opened is still the
// earlier installation's, and the copy would replace it.
bool IsFile(const std::string& name) {
    BYTE attributes = 0;
    return DosGetAttributes(name.c_str(), &attributes) == DOS_OK &&
           (attributes & ATTR_DIRECTORY) == 0;
}

bool MoveToOldFolder(const char* name) {
    const std::string file = JoinDosPath(installer.targetPath, name);
    if (!IsFile(file)) {
        return true;
    }
    // The file keeps its name as stored, whatever the case of the move list.
    std::string storedName = name;
    FindData found;
    if (DosFindFirst(file.c_str(), 0, &found) == DOS_OK) {
        storedName = found.name;
    }
    DosFindClose(&found);
    const std::string moved =
        JoinDosPath(JoinDosPath(installer.targetPath, kOldFolder), storedName);
    if (IsFile(moved)) {
        DosDelete(moved.c_str());
    }
    installer.upgradeFound = true;
    return DosRename(file.c_str(), moved.c_str()) == DOS_OK;
}

bool MoveOldProgramFiles() {
    if (!IsDirectory(installer.targetPath)) {
        return true;
    }
    const std::string oldFolder = JoinDosPath(installer.targetPath, kOldFolder);
    if (IsDirectory(oldFolder)) {
        installer.upgradeFound = true;
    } else {
        DosMakeDirectory(oldFolder.c_str());
    }
    bool allMoved = true;
    for (const char* name : kOldProgramFiles) {
        allMoved = MoveToOldFolder(name) && allMoved;
    }
    if (!installer.upgradeFound) {
        DosRemoveDirectory(oldFolder.c_str());
    }
    return allMoved;
}

void ReportMoveError(HWND dialog) {
    InstallMessageBox(dialog,
                      "Unable to move the program files of the earlier installation into "
                      "OLDTALLO.\r\nInstallation halted.\r\n\nNo file has been replaced.  See "
                      "README.TXT for information on manual installation.",
                      MB_OK | MB_ICONEXCLAMATION);
}

bool CopyFileToTarget(const std::string& name) {
    const std::string target = JoinDosPath(installer.targetPath, name);
    if (!CopyFileBytes(JoinDosPath(installer.sourcePath, name), target)) {
        return false;
    }
    // The library is kept under its backup name only; a copy left under its own name is no
    // backup, so a refused rename fails the copy.
    if (EqualsIgnoreAsciiCase(name, "ctl3dv2.dll")) {
        return DosRename(target.c_str(),
                         JoinDosPath(installer.targetPath, "~ctl3dv2.dll").c_str()) == DOS_OK;
    }
    return true;
}

void CreateTargetDirectories(HWND dialog) {
    std::string path = installer.targetPath.substr(0, 3);  // "C:\"
    const std::string& tail = installer.targetTail;
    std::size_t start = 0;
    while (start < tail.size()) {
        std::size_t end = tail.find('\\', start);
        if (end == std::string::npos) {
            end = tail.size();
        }
        const std::string segment = tail.substr(start, end - start);
        char status[64];
        std::snprintf(status, sizeof status, "     Directory %s ...", segment.c_str());
        SetStatus(dialog, status);
        path = JoinDosPath(path, segment);
        if (DosChangeDirectory(path.c_str()) != DOS_OK) {
            DosMakeDirectory(path.c_str());
            DosChangeDirectory(path.c_str());
        }
        start = end + 1;
    }
}

void ReportCopyError(HWND dialog, const char* what) {
    const std::string text = std::string("Error copying ") + what +
                             ".\r\nInstallation halted.\r\n\nIf you are using disk compression "
                             "software, the free space reading may overestimate the space "
                             "available for executable files.  See README.TXT for information on "
                             "manual installation.";
    InstallMessageBox(dialog, text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool CopyWithStatus(HWND dialog, const char* name) {
    char status[64];
    std::snprintf(status, sizeof status, "    Copying %s ...", name);
    SetStatus(dialog, status);
    if (!CopyFileToTarget(name)) {
        ReportCopyError(dialog, name);
        return false;
    }
    return true;
}

bool CopyProductFiles(HWND dialog) {
    if (!PlaceControlsLibrary(dialog)) {
        ReportCopyError(dialog, "CTL3DV2.DLL");
        return false;
    }
    if (installer.sameDirectory) {
        // Only the library gets its backup name; when ~ctl3dv2.dll is there already the rename
        // fails and both stay.
        if (EqualsIgnoreAsciiCase(installer.libraryFileName, "ctl3dv2.dll")) {
            DosRename(JoinDosPath(installer.sourcePath, "ctl3dv2.dll").c_str(),
                      JoinDosPath(installer.sourcePath, "~ctl3dv2.dll").c_str());
        }
    } else {
        SetStatus(dialog, "     Directory ...");
        CreateTargetDirectories(dialog);
        SetStatus(dialog, "    Backup CTL3DV2.DLL ...");
        if (!CopyFileToTarget(installer.libraryFileName)) {
            ReportCopyError(dialog, " backup of CTL3DV2.DLL");
            return false;
        }
        for (const char* name : kProductFiles) {
            if (!CopyWithStatus(dialog, name)) {
                return false;
            }
        }
    }
    return WriteSampleSeries(dialog);
}

}  // namespace install
