// What the program-group shell's commands are carried out on: the desktop's own menu of
// program groups (freedesktop menus on Linux, the Start menu on Windows), one class for each.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace progman {

// One item of AddItem, read from its command line ("C:\TALLIMO\TALLO.EXE /x") and its name.
struct GroupItem {
    std::string name;                    // never empty; Windows-1252
    std::string program;                 // the DOS path of the file the item opens
    std::vector<std::string> arguments;  // what follows it on the command line
};

// "C:\TALLIMO\TALLO.EXE /x" -> program and arguments; a word may be in double quotes.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The last component of a DOS path: "TALLO.EXE" of "C:\TALLIMO\TALLO.EXE".
std::string LastDosComponent(const std::string& path);

// The extension of a DOS path in lower case (".exe"), or "".
std::string ExtensionOf(const std::string& dosPath);

// True for the extensions of files that run as programs.
bool IsProgramExtension(const std::string& extension);

// The host path of a DOS path, or nullopt when it cannot be mapped.
using DosPathMapper = std::function<std::optional<std::string>(const std::string& dosPath)>;

// Each operation answers false when it could not be carried out; what it did before stays.
class GroupWriter {
  public:
    virtual ~GroupWriter() = default;
    // Makes the group, or keeps it when it exists: items added again then replace the old ones.
    virtual bool CreateGroup(const std::string& group) = 0;
    virtual bool HasGroup(const std::string& group) const = 0;
    // An item of the same name in the group is replaced.
    virtual bool AddItem(const std::string& group, const GroupItem& item) = 0;
    virtual bool DeleteGroup(const std::string& group) = 0;
};

}  // namespace progman
