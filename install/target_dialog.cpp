// The target checks as the dialog runs them: the rules of target_checks.h applied to the
// dialog's drive list, the platform's drives and the edit field.
#include <cstdio>

#include "install_dialog.h"
#include "installer_state.h"
#include "installer_ui.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "source_files.h"
#include "target_checks.h"

namespace install {

using namespace platform;

namespace {

// Drops the answer, so it suits only messages with a single OK button; the remote drive question
// calls InstallMessageBox itself.
void Show(HWND dialog, const CheckMessage& message) {
    InstallMessageBox(dialog, message.text.c_str(), message.style);
}

// DlgDirList refreshes the drive list and the current-directory text as it goes.
bool ListDrives(HWND dialog, const char* pathSpec) {
    // DlgDirList may write to its path argument, so it gets a local copy. The specs passed here,
    // "*" and a letter with a colon, fit with room to spare.
    char spec[8];
    std::snprintf(spec, sizeof spec, "%s", pathSpec);
    return DlgDirList(dialog, spec, IDC_DRIVES, IDC_CURRENT_DIR, DDL_DRIVES | DDL_EXCLUSIVE) != 0;
}

// Back to the source directory on the start drive, with the drive list refilled.
void ReturnToStartDrive(HWND dialog) {
    DosSetCurrentDrive(installer.startDrive);
    DosChangeDirectory(installer.sourcePath.c_str());
    ListDrives(dialog, "*");
}

}  // namespace

bool CheckTargetFormat(HWND dialog) {
    if (HasTargetFormat(installer.targetPath)) {
        return true;
    }
    Show(dialog, FormatMessage());
    return false;
}

// Needs a path that passed CheckTargetFormat, and installer.sameDirectory already settled. Listing
// the target drive makes it current, so each way out after that attempt goes through
// ReturnToStartDrive.
bool CheckTargetDrive(HWND dialog) {
    const char letter = installer.targetPath[0];
    const std::string entry = DriveListEntry(letter);
    // Starting at -1 searches the list from its top. The search ignores case, so "C" finds
    // "[-c-]", and a hit also selects that entry.
    if (SendDlgItemMessage(dialog, IDC_DRIVES, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(entry.c_str())) == LB_ERR) {
        Show(dialog, InvalidDriveMessage(letter));
        return false;
    }
    // Drives are numbered from zero here: both 'c' and 'C' give 2.
    const int drive = UpperAscii(std::string(1, letter))[0] - 'A';
    switch (ClassifyDrive(GetDriveType(drive))) {
        case DriveKind::Floppy:
            Show(dialog, FloppyDriveMessage(letter));
            return false;
        case DriveKind::Remote: {
            const CheckMessage question = RemoteDriveQuestion(letter);
            if (InstallMessageBox(dialog, question.text.c_str(), question.style) != IDYES) {
                return false;
            }
            break;
        }
        case DriveKind::Usable:
            break;
    }

    const char driveSpec[] = {letter, ':', '\0'};
    if (!ListDrives(dialog, driveSpec)) {
        ReturnToStartDrive(dialog);
        Show(dialog, FreeSpaceErrorMessage());
        return false;
    }
    // Read back from DOS after the listing switched drives. The number counts from zero, while
    // DosGetDiskFree is given one more: 3 for drive C.
    installer.targetDrive = DosGetCurrentDrive();
    DiskFree free;
    if (DosGetDiskFree(installer.targetDrive + 1, &free) != DOS_OK) {
        ReturnToStartDrive(dialog);
        Show(dialog, FreeSpaceErrorMessage());
        return false;
    }
    SpaceRule rule;
    // The cast makes the whole product 64 bits wide, as the multiplication runs from left to
    // right.
    rule.freeBytes = static_cast<std::uint64_t>(free.availableClusters) * free.bytesPerSector *
                     free.sectorsPerCluster;
    rule.sameDirectory = installer.sameDirectory;
    rule.sameDrive = installer.targetDrive == installer.startDrive;
    rule.fullSpaceKB = SpaceNeededKB(installer.fullSpaceKB, BytesToInstall());
    rule.sameDirectorySpaceKB = installer.sameDirectorySpaceKB;
    rule.sourcePath = installer.sourcePath;
    installer.sameDrive = rule.sameDrive;
    // Done before the verdict, so the start drive is current again whether the space is refused or
    // accepted.
    ReturnToStartDrive(dialog);

    if (const auto refusal = FreeSpaceRefusal(rule)) {
        Show(dialog, *refusal);
        return false;
    }
    return true;
}

bool CheckDirectoryName(HWND dialog) {
    const NameCheckResult result = CheckDirectoryNameRules(installer.targetPath);
    // Stored even on a refusal, so the path matches the cleaned text in the edit field. On
    // acceptance the path is upper case while the field keeps the case as entered.
    installer.targetPath = result.targetPath;
    for (const std::string& text : result.editTexts) {
        SetDlgItemText(dialog, IDC_TARGET, text.c_str());
    }
    if (!result.accepted) {
        Show(dialog, result.message);
        return false;
    }
    installer.targetTail = result.targetTail;
    return true;
}

}  // namespace install
