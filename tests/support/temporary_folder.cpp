/*
 * Holds a temporary directory and the changes a test makes to its process on the directory's
 * behalf. Point and Enter remember the earlier state, PutBack returns to it, and the destructor
 * calls PutBack before it deletes anything, so the process is not left working in a removed
 * directory.
 */
#include "temporary_folder.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace tallimo::testing {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    const std::string made = MakeTemporaryDirectory(prefix);
    if (!made.empty()) {
        std::error_code error;
        path_ = fs::canonical(made, error);  // as the drive map will see it
        if (error) {
            path_ = made;
        }
    }
}

TemporaryFolder::~TemporaryFolder() {
    PutBack();
    if (!path_.empty()) {
        std::error_code ignored;
        // A test may have taken the rights away from some of it.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
}

void TemporaryFolder::Write(const std::string& name, const std::string& bytes) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TemporaryFolder::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TemporaryFolder::Point(const std::string& variable, const std::string& folder) {
    // Appending an empty path would add a trailing separator, so "" is handled apart.
    const fs::path place = folder.empty() ? path_ : path_ / folder;
    std::error_code ignored;
    fs::create_directories(place, ignored);
    fs::permissions(place, fs::perms::owner_all, fs::perm_options::replace, ignored);
    environment_.Set(variable, place.string());
}

void TemporaryFolder::Enter(const fs::path& directory) {
    std::error_code ignored;
    // Only the first Enter saves: going from A to B and then to C, PutBack returns to A.
    if (savedWorkingDirectory_.empty()) {
        savedWorkingDirectory_ = fs::current_path(ignored);
    }
    fs::current_path(directory, ignored);
}

void TemporaryFolder::PutBack() {
    if (!savedWorkingDirectory_.empty()) {
        std::error_code ignored;
        fs::current_path(savedWorkingDirectory_, ignored);
        // Clearing makes a second PutBack harmless, as when ScratchDrive calls it before this
        // destructor does, and lets a later Enter save afresh.
        savedWorkingDirectory_.clear();
    }
    environment_.Restore();
}

}  // namespace tallimo::testing
