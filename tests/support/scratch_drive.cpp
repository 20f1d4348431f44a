/*
 * Gives a test a drive C: backed by a temporary folder. The constructor makes the folder, points
 * the variables into it, enters the drive's root and only then maps the drive; the destructor
 * undoes this in the test's own process. The file helpers go straight to the host file system
 * below root_, not through the DOS services.
 */
#include "scratch_drive.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/backend.h"
#include "platform/dos.h"

namespace tallimo::testing {

namespace fs = std::filesystem;

bool UseAsDriveC(const std::filesystem::path& root) {
    platform::ResetDriveMap();
    platform::DriveSetting drive;
    drive.letter = 'C';
    drive.type = platform::DRIVE_FIXED;
    drive.root = root.string();
    platform::ConfigureDrive(drive);
    // The result also covers the mapping, since the change of directory has to go through the
    // drive just configured.
    return platform::DosChangeDirectory("C:\\") == platform::DOS_OK;
}

ScratchDrive::ScratchDrive(const std::string& prefix, std::initializer_list<Place> places,
                           const std::string& driveFolder)
    : folder_(prefix) {
    // Leaves made_ false before any variable, the working directory or the drive map is touched.
    if (folder_.path().empty()) {
        return;
    }
    root_ = folder_.path() / driveFolder;
    std::error_code error;
    fs::create_directories(root_, error);
    for (const Place& place : places) {
        folder_.Point(place.variable, place.folder);
    }
    folder_.Enter(root_);
    platform::ClearFaults();
    made_ = UseAsDriveC(root_);
}

ScratchDrive::~ScratchDrive() {
    folder_.PutBack();  // before the drive map is read again
    platform::ClearFaults();
    platform::ResetDriveMap();
}

void ScratchDrive::Write(const std::string& relative, const std::string& bytes) const {
    std::error_code ignored;
    fs::create_directories(HostPath(relative).parent_path(), ignored);
    std::ofstream out(HostPath(relative), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ScratchDrive::Read(const std::string& relative) const {
    std::ifstream in(HostPath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exactly this name, in this case, also where the file system ignores case (Windows).
bool ScratchDrive::Exists(const std::string& relative) const {
    // Compares each part with the stored directory entries. With SRC/a.txt on disk, "src/a.txt"
    // fails at the first part even where the system would open it. A missing directory yields no
    // entries, hence false.
    fs::path at = root_;
    for (const fs::path& part : fs::path(relative)) {
        bool stored = false;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(at, error)) {
            if (entry.path().filename() == part) {
                stored = true;
                break;
            }
        }
        if (!stored) {
            return false;
        }
        at /= part;
    }
    return fs::exists(at);
}

// Unlike Write, this throws when the directory cannot be made.
void ScratchDrive::MakeDirectory(const std::string& relative) const {
    fs::create_directories(HostPath(relative));
}

std::vector<std::string> ScratchDrive::Names(const std::string& relative) const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(root_ / relative, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tallimo::testing
