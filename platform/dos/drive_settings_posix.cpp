/*
 * Accepts a setting path only when it starts with a slash.
 */
#include "drive_settings.h"

namespace platform::dos {

bool IsAbsoluteSettingPath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

}  // namespace platform::dos
