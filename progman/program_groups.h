// The program groups as the desktop keeps them: CreateGroup, ShowGroup, AddItem and DeleteGroup
// carried out on freedesktop menu files, directory entries and desktop entries.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dde_commands.h"

namespace progman {

struct ShellPlaces {
    std::filesystem::path dataHome;          // $XDG_DATA_HOME, or ~/.local/share
    std::filesystem::path configHome;        // $XDG_CONFIG_HOME, or ~/.config
    std::filesystem::path programDirectory;  // where the product's programs are built
};
// From the environment, as the XDG base directory rules say.
ShellPlaces PlacesFromEnvironment(const std::filesystem::path& programDirectory);

// The Linux path of a DOS path, or nullopt when it cannot be mapped.
using DosPathMapper = std::function<std::optional<std::string>(const std::string& dosPath)>;

class ProgramGroups {
  public:
    ProgramGroups(ShellPlaces places, DosPathMapper mapper);

    // Runs every command of an execute's text; false (a negative acknowledgement) when the
    // text cannot be read or a command fails. Commands before a failing one stay done.
    bool Execute(const std::string& commandText);
    bool Run(const DdeCommand& command);

    std::filesystem::path MenuFile(const std::string& group) const;
    std::filesystem::path DirectoryFile(const std::string& group) const;
    std::filesystem::path ItemFile(const std::string& group, const std::string& item) const;

  private:
    bool CreateGroup(const std::vector<std::string>& params);
    bool ShowGroup(const std::vector<std::string>& params);
    bool AddItem(const std::vector<std::string>& params);
    bool DeleteGroup(const std::vector<std::string>& params);
    bool WriteMenu(const std::string& group);
    std::vector<std::string> ItemFileNames(const std::string& group) const;
    std::optional<std::vector<std::string>> ExecFor(const std::string& commandLine,
                                                    std::string* workingDirectory) const;

    ShellPlaces places_;
    DosPathMapper mapper_;
    std::string currentGroup_;
};

}  // namespace progman
