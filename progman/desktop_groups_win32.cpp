#include <cstdlib>
#include <filesystem>

#include "desktop_groups.h"
#include "platform/dos.h"
#include "start_menu_groups.h"

namespace progman {
namespace {

// The user's Start menu, unless XDG_DATA_HOME names a data directory of the run's own (as
// scripted runs and tests give every program, and as the other places of xdg_paths_win32.cpp
// follow it): then its "Start Menu/Programs", so that such a run never writes into the user's
// Start menu.
std::filesystem::path GroupsFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && std::filesystem::path(data).is_absolute()) {
        return std::filesystem::path(data) / "Start Menu" / "Programs";
    }
    return ProgramsFolder();
}

}  // namespace

// The drive map gives the host path of a DOS path: on Windows the same path, unless the drive
// settings give a letter another directory.
std::unique_ptr<GroupWriter> DesktopGroups() {
    return std::make_unique<StartMenuGroups>(GroupsFolder(), [](const std::string& dosPath) {
        return platform::ToHostPath(dosPath.c_str());
    });
}

}  // namespace progman
