#include "desktop_groups.h"
#include "platform/dos.h"
#include "start_menu_groups.h"

namespace progman {

// The drive map gives the host path of a DOS path: on Windows the same path, unless the drive
// settings give a letter another directory.
std::unique_ptr<GroupWriter> DesktopGroups() {
    return std::make_unique<StartMenuGroups>(ProgramsFolder(), [](const std::string& dosPath) {
        return platform::ToHostPath(dosPath.c_str());
    });
}

}  // namespace progman
