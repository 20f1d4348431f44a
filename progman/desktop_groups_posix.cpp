/*
 * Makes the group writer for Linux, giving it the places from the environment and a function that
 * maps DOS paths to host paths.
 */
#include <filesystem>
#include <system_error>

#include "desktop_groups.h"
#include "freedesktop_groups.h"
#include "platform/dos.h"

namespace progman {
namespace {

// The product's programs are built beside this one.
std::filesystem::path ProgramDirectory() {
    // The link names the running executable, so the result does not depend on the directory the
    // shell was started from, unless the link cannot be read.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

std::unique_ptr<GroupWriter> DesktopGroups() {
    return std::make_unique<FreedesktopGroups>(
        PlacesFromEnvironment(ProgramDirectory()),
        [](const std::string& dosPath) { return platform::ToHostPath(dosPath.c_str()); });
}

}  // namespace progman
