/*
 * Accepts a setting path only with a drive letter, a colon and a slash or backslash; "C:dos"
 * fails.
 */
#include "drive_settings.h"

namespace platform::dos {

bool IsAbsoluteSettingPath(const std::string& path) {
    const bool letter = path.size() >= 3 &&
                        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return letter && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

}  // namespace platform::dos
