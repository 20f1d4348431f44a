#include "file_copy.h"

#include <cstdio>

#include "installer_state.h"
#include "installer_ui.h"
#include "library_placement.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "sample_series.h"
#include "source_files.h"
#include "target_checks.h"

namespace install {

using namespace platform;

namespace {

// The files of an earlier installation, in the order they are moved. bwcc.dll is moved but
// never copied.
constexpr const char* kOldProgramFiles[] = {"bwcc.dll",  "~ctl3dv2.dll", "ctl3dv2.dll",
                                            "tallo.exe", "tallorep.exe", "tallo.hlp",
                                            "readme.txt"};
constexpr const char kOldFolder[] = "oldtallo";

bool IsDirectory(const std::string& path) {
    BYTE attributes = 0;
    return DosGetAttributes(path.c_str(), &attributes) == DOS_OK &&
           (attributes & ATTR_DIRECTORY) != 0;
}

// The copy is written under a name of its own until it is whole: in the directory of the file
// it becomes and with its extension, so that it is made as that kind of file (a program
// executable). The file is always new and made exclusively: a name already taken (a file left
// by a run that was killed, anyone's file, a link planted on it) is passed over, never written
// through or removed.
int CreateCopyFile(const std::string& targetName, std::string* copyName, int* handle) {
    const std::string directory = DosDirectoryPart(targetName);
    const std::string name = DosBareName(targetName);
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    int error = ERROR_FILE_EXISTS;
    for (char last : std::string("l123456789")) {
        *copyName = directory + "~instal" + last + extension;
        error = DosCreateNew(copyName->c_str(), handle);
        if (error != ERROR_FILE_EXISTS) {
            break;
        }
    }
    return error;
}

// The source file that is installed under a name of the move list; none for bwcc.dll.
std::string InstalledFrom(const std::string& name) {
    if (EqualsIgnoreAsciiCase(name, "ctl3dv2.dll") || EqualsIgnoreAsciiCase(name, "~ctl3dv2.dll")) {
        return installer.libraryFileName;
    }
    for (const char* product : kProductFileNames) {
        if (EqualsIgnoreAsciiCase(name, product)) {
            return product;
        }
    }
    return "";
}

}  // namespace

std::string JoinDosPath(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '\\') {
        return directory + name;
    }
    return directory + "\\" + name;
}

std::string DosDirectoryPart(const std::string& name) {
    const std::size_t backslash = name.rfind('\\');
    return backslash == std::string::npos ? std::string() : name.substr(0, backslash + 1);
}

std::string DosBareName(const std::string& name) {
    return name.substr(DosDirectoryPart(name).size());
}

bool CopyFileBytes(const std::string& sourceName, const std::string& targetName) {
    int source = -1;
    if (DosOpen(sourceName.c_str(), OpenAccess::Read, OpenShare::Compatible, &source) != DOS_OK) {
        return false;
    }
    std::string copyName;
    int copy = -1;
    if (CreateCopyFile(targetName, &copyName, &copy) != DOS_OK) {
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
        if (DosWrite(copy, buffer, got, &put) != DOS_OK || put != got) {
            ok = false;
            break;
        }
    } while (got == sizeof buffer);

    if (ok) {
        // The date and time are set on the open copy; nothing is written after them.
        WORD date = 0, time = 0;
        if (DosGetFileTime(source, &date, &time) == DOS_OK) {
            DosSetFileTime(copy, date, time);
        }
        // On the disk before it takes the name, so that no crash can leave a short file there.
        ok = DosCommit(copy) == DOS_OK;
    }
    if (DosClose(copy) != DOS_OK) {
        ok = false;
    }
    DosClose(source);
    if (ok && DosReplace(copyName.c_str(), targetName.c_str()) != DOS_OK) {
        ok = false;
    }
    if (!ok) {
        DosDelete(copyName.c_str());
    }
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
    // What is being installed is no earlier version: a file of the source reached under another
    // name, or the copy that an earlier OK made before it failed. It stays, and so does the
    // backup of the earlier version in OLDTALLO.
    const std::string from = InstalledFrom(name);
    if (IsSourceFile(file) || (!from.empty() && HoldsSourceBytes(file, from))) {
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
        if (IsSourceFile(moved)) {
            return false;  // OLDTALLO leads into the source: nothing of it is deleted
        }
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
    if (IsSourceDirectory(oldFolder)) {
        return false;  // the move would go into the source itself
    }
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
    // The library is kept under its backup name only: its copy takes that name when it is whole.
    const std::string stored = EqualsIgnoreAsciiCase(name, "ctl3dv2.dll") ? "~ctl3dv2.dll" : name;
    return CopyFileBytes(JoinDosPath(installer.sourcePath, name),
                         JoinDosPath(installer.targetPath, stored));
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
        for (const char* name : kProductFileNames) {
            if (!CopyWithStatus(dialog, name)) {
                return false;
            }
        }
    }
    return WriteSampleSeries(dialog);
}

}  // namespace install
