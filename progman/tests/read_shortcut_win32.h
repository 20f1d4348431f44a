// What a shortcut (.lnk) file holds, read back through the system's own shell links. The thread
// must have COM started.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace progman {

struct Shortcut {
    std::wstring target, arguments, directory, description, iconFile;
    int iconIndex = -1;
};

// nullopt when the file is no shortcut.
std::optional<Shortcut> ReadShortcut(const std::filesystem::path& file);

}  // namespace progman
