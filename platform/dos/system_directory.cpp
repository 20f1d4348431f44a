// GetSystemDirectory: the directory set by SetSystemDirectory (the `sysdir` line), else the
// settings file's `system=`, else $XDG_DATA_HOME/tallimo/system (~/.local/share/tallimo/system),
// which is made when it is missing. A directory that is set is reported as set, made or not.
#include <cstring>
#include <filesystem>
#include <system_error>

#include "desktop/xdg_paths.h"
#include "drive_map.h"
#include "platform/dos.h"
#include "platform/win.h"

namespace platform {

using namespace dos;

namespace {

std::optional<std::string> SystemDirectoryPath() {
    if (const auto setting = SystemDirectorySetting()) {
        return *setting;
    }
    const std::string data = desktop::DataHome();
    if (data.empty() || !HostIsAbsolute(data)) {
        return std::nullopt;
    }
    const std::string directory = JoinHostPath(data, "tallimo/system");
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!std::filesystem::is_directory(directory, error)) {
        return std::nullopt;
    }
    return CanonicalPath(directory);
}

}  // namespace

// The DOS path and its length; 0 when there is none. When it does not fit, the buffer gets
// an empty text and the answer is the size needed (length + 1), as the platform reports it.
UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    const auto hostPath = SystemDirectoryPath();
    const auto dos = hostPath ? ToDosPath(*hostPath) : std::nullopt;
    if (!dos) {
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    const UINT length = static_cast<UINT>(dos->size());
    if (buffer == nullptr || size <= length) {
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return length + 1;
    }
    std::memcpy(buffer, dos->c_str(), length + 1);
    return length;
}

}  // namespace platform
