// The freedesktop files that stand for a program group and its items: a menu file that merges
// a submenu into the applications menu, the submenu's directory entry, and one desktop entry per
// item.
#pragma once

#include <string>
#include <vector>

namespace progman {

// The shell's texts are Windows-1252 bytes; desktop files are UTF-8.
std::string Windows1252ToUtf8(const std::string& bytes);

// A value of type string or localestring: backslash, newline, tab and carriage return escaped,
// and a leading blank kept as \s.
std::string EscapeDesktopString(const std::string& text);

// An Exec key's value for an argument vector: each argument quoted when it holds a reserved
// character, with ", `, $ and \ escaped inside the quotes and % doubled; then the string
// escapes on top, so a backslash in a quoted argument is written as four.
std::string DesktopExecValue(const std::vector<std::string>& argv);

// True when the text can stand in a desktop entry's value as it is: UTF-8 without control
// characters (escapes exist only for newline, tab, carriage return and backslash, and a file with
// any other control character or with bytes that are no UTF-8 is not a desktop entry).
bool FitsDesktopValue(const std::string& text);

// A file id part made of a name: lower-case letters, digits and hyphens only.
std::string DesktopIdPart(const std::string& name);

struct DesktopItem {
    std::string name;               // Windows-1252, as the shell was given it
    std::vector<std::string> exec;  // the program and its arguments, Linux paths (UTF-8)
    std::string workingDirectory;   // a Linux path, or empty
    std::string icon;               // an icon name of the theme, or empty
    std::string startupWMClass;     // the window class the started program's windows have, or empty
};

std::string DesktopEntryText(const DesktopItem& item, const std::string& category);
std::string DirectoryEntryText(const std::string& groupName);
// The menu file: the group's submenu of the applications menu with exactly these entries.
std::string MenuFileText(const std::string& groupName, const std::string& directoryFile,
                         const std::vector<std::string>& desktopFiles);

}  // namespace progman
