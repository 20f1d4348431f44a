// What a shortcut (.lnk) file holds, read back through the system's own shell links (the thread
// must have COM started), and the names in a group's folder.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace progman {

struct Shortcut {
    std::wstring target, arguments, directory, description, iconFile;
    int iconIndex = -1;
};

// nullopt when the file is no shortcut.
std::optional<Shortcut> ReadShortcut(const std::filesystem::path& file);

// The shortcut's arguments as the program it runs gets them (split as the C runtime splits its
// command line).
std::vector<std::wstring> ArgumentsOf(const Shortcut& shortcut);

// The names in a folder, sorted; none when it is not there.
std::set<std::wstring> FilesIn(const std::filesystem::path& folder);

}  // namespace progman
