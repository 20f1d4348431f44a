#include "scratch_drive.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/backend.h"
#include "platform/dos.h"
#include "test_env.h"

namespace tallimo::testing {

namespace fs = std::filesystem;

bool UseAsDriveC(const std::filesystem::path& root) {
    platform::ResetDriveMap();
    platform::DriveSetting drive;
    drive.letter = 'C';
    drive.type = platform::DRIVE_FIXED;
    drive.root = root.string();
    platform::ConfigureDrive(drive);
    return platform::DosChangeDirectory("C:\\") == platform::DOS_OK;
}

ScratchDrive::ScratchDrive(const std::string& prefix) {
    std::error_code error;
    savedWorkingDirectory_ = fs::current_path(error);
    const std::string made = MakeTemporaryDirectory(prefix);
    if (made.empty()) {
        return;
    }
    base_ = fs::canonical(made, error);
    root_ = base_ / "c";
    fs::create_directories(root_, error);
    fs::create_directories(base_ / "home", error);
    const std::pair<const char*, const char*> places[] = {
        {"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}};
    for (const auto& [variable, folder] : places) {
        environment_.Set(variable, (base_ / folder).string());
    }
    platform::ClearFaults();
    if (!UseAsDriveC(root_)) {
        base_.clear();
    }
}

ScratchDrive::~ScratchDrive() {
    std::error_code ignored;
    fs::current_path(savedWorkingDirectory_, ignored);
    environment_.Restore();
    platform::ClearFaults();
    platform::ResetDriveMap();
    if (!base_.empty()) {
        // A test may have taken the rights away from some of it.
        fs::permissions(base_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(base_, ignored);
    }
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

void ScratchDrive::MakeDirectory(const std::string& relative) const {
    fs::create_directories(HostPath(relative));
}

std::vector<std::string> ScratchDrive::Names(const std::string& relative) const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(root_ / relative, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tallimo::testing
