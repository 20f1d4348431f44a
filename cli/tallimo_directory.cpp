#include "tallimo_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "command_error.h"

std::string DefaultTallimoDirectory() {
    const char* dir = std::getenv("TALLIMO_DIR");
    if (dir != nullptr && dir[0] != '\0') {
        return dir;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/TALLIMO";
}

void EnterTallimoDirectory(const std::optional<std::string>& given) {
    const std::string dir = given ? *given : DefaultTallimoDirectory();
    std::error_code error;
    std::filesystem::current_path(dir, error);
    if (error) {
        Refuse("cannot use the Tallimo directory " + dir + ": " + error.message() +
               (given ? "" : " (give it with --dir or TALLIMO_DIR)"));
    }
}
