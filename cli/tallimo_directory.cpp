/*
 * Picks the Tallimo directory and makes it the working directory, first noting where the command
 * was started so that relative paths given by the user can still be resolved from there.
 */
#include "tallimo_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "command_error.h"

std::string DefaultTallimoDirectory() {
    const char* dir = std::getenv("TALLIMO_DIR");
    // A variable that is set but empty counts as not set.
    if (dir != nullptr && dir[0] != '\0') {
        return dir;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/TALLIMO";
}

namespace {

// The directory is read once, on the first call, and kept; that call must therefore come before
// the working directory changes. An empty path means it could not be read.
const std::filesystem::path& StartingDirectory() {
    static const std::filesystem::path start = [] {
        std::error_code error;
        std::filesystem::path path = std::filesystem::current_path(error);
        return error ? std::filesystem::path() : path;
    }();
    return start;
}

}  // namespace

std::string FromStartingDirectory(const std::string& path) {
    const std::filesystem::path given(path);
    // Without a known starting directory the path is returned as given.
    if (given.is_absolute() || StartingDirectory().empty()) {
        return path;
    }
    return (StartingDirectory() / given).string();
}

void EnterTallimoDirectory(const std::optional<std::string>& given) {
    const std::string dir = given ? *given : DefaultTallimoDirectory();
    StartingDirectory();  // noted before it changes
    std::error_code error;
    std::filesystem::current_path(dir, error);
    if (error) {
        Refuse("cannot use the Tallimo directory " + dir + ": " + error.message() +
               (given ? "" : " (give it with --dir or TALLIMO_DIR)"));
    }
}
