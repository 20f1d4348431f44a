// The current drive and directory. The process has one working directory, and the current
// drive is the drive it lies on; so changing the directory of a drive also makes that drive
// current. Each drive remembers the directory it was left in, which DosSetCurrentDrive enters
// again, as DOS keeps a current directory per drive.
#include "dos_path.h"
#include "drive_map.h"
#include "platform/dos.h"

namespace platform {

using namespace dos;

namespace {

// The current directory of a drive in DOS form below its root, upper case: "TALLIMO\\DATA".
std::optional<std::string> DirectoryBelowRoot(int drive) {
    const auto root = DriveRoot(drive);
    const auto directory = CurrentDirectoryOf(drive);
    if (!root || !directory) {
        return std::nullopt;
    }
    std::string below = directory->substr(root->size());
    std::string dos;
    for (char c : below) {
        dos += c == '/' ? '\\' : c;
    }
    while (!dos.empty() && dos.front() == '\\') {
        dos.erase(0, 1);
    }
    return UpperAscii(dos);
}

}  // namespace

int DosGetCurrentDrive() {
    return CurrentDrive();
}

int DosSetCurrentDrive(int drive) {
    if (!DriveMapped(drive)) {
        return ERROR_INVALID_DRIVE;
    }
    const auto directory = CurrentDirectoryOf(drive);
    if (!directory) {
        return ERROR_INVALID_DRIVE;
    }
    if (EnterDirectory(drive, *directory) != DOS_OK) {
        // The directory it was left in may be gone; its root is the fallback.
        const auto root = DriveRoot(drive);
        if (!root || EnterDirectory(drive, *root) != DOS_OK) {
            return ERROR_INVALID_DRIVE;
        }
    }
    return DOS_OK;
}

int DosGetCurrentDirectory(int drive, std::string* directory) {
    const int index = drive == 0 ? CurrentDrive() : drive - 1;
    if (!DriveMapped(index)) {
        return ERROR_INVALID_DRIVE;
    }
    const auto below = DirectoryBelowRoot(index);
    if (!below) {
        return ERROR_INVALID_DRIVE;
    }
    if (directory != nullptr) {
        *directory = *below;
    }
    return DOS_OK;
}

int DosChangeDirectory(const char* dosPath) {
    Resolved resolved;
    if (const int error = ResolveExisting(dosPath, Must::BeDirectory, &resolved); error != DOS_OK) {
        return error;
    }
    return EnterDirectory(resolved.drive, resolved.hostPath);
}

std::string DosCurrentPath() {
    const int drive = CurrentDrive();
    std::string path = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    if (const auto below = DirectoryBelowRoot(drive)) {
        path += *below;
    }
    return path;
}

}  // namespace platform
