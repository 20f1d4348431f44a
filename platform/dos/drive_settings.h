// The drives settings file, $XDG_CONFIG_HOME/tallimo/drives (default ~/.config/tallimo/drives).
//
// One setting a line; blank lines and lines starting with '#' are skipped. Words are split by
// blanks; a value may be written in double quotes, with \" and \\ inside.
//
//   D: type=removable root=/media/usb free=1000000
//   N: type=remote root="/mnt/share/Tallimo Data"
//   C: root=~/dos
//   system=~/.local/share/tallimo/system      (or system=none)
//
// A drive line names the letter with its colon, then any of:
//   type=fixed|removable|remote|none   what GetDriveType reports; left out, the mount table
//                                      decides
//   root=PATH                          the directory the letter stands for: absolute, or
//                                      starting with "~/" for the home directory; left out, the
//                                      letter keeps its directory (C: the home directory) or,
//                                      when it had none, gets a private empty one
//   free=BYTES                         the free space reported instead of the file system's
// Z: is always "/": a root= for it is refused. `system=` sets what GetSystemDirectory reports.
// A line that cannot be read is skipped with a warning; the other lines still count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::dos {

struct DriveLine {
    int drive = 0;  // 0 = A:
    std::optional<UINT> type;
    std::optional<std::string> root;
    std::optional<std::uint64_t> freeBytes;
};

struct DriveSettings {
    std::vector<DriveLine> drives;
    bool systemGiven = false;
    std::optional<std::string> systemDirectory;  // nullopt with systemGiven: "none"
    std::vector<std::string> warnings;           // "line 3: ..."
};

// Pure: `home` replaces a leading "~".
DriveSettings ParseDriveSettings(std::string_view text, const std::string& home);

// An absolute path of the system: "/..." on Linux, "C:\..." or "C:/..." on Windows
// (drive_settings_posix.cpp, drive_settings_win32.cpp).
bool IsAbsoluteSettingPath(const std::string& path);

}  // namespace platform::dos
