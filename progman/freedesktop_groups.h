// The program groups as a freedesktop desktop keeps them: menu files, directory entries and
// desktop entries in the user's XDG directories.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "group_writer.h"

namespace progman {

struct ShellPlaces {
    std::filesystem::path dataHome;          // $XDG_DATA_HOME, or ~/.local/share
    std::filesystem::path configHome;        // $XDG_CONFIG_HOME, or ~/.config
    std::filesystem::path programDirectory;  // where the product's programs are built
};
// From the environment, as the XDG base directory rules say.
ShellPlaces PlacesFromEnvironment(const std::filesystem::path& programDirectory);

class FreedesktopGroups : public GroupWriter {
  public:
    FreedesktopGroups(ShellPlaces places, DosPathMapper mapper);

    bool CreateGroup(const std::string& group) override;
    bool HasGroup(const std::string& group) const override;
    bool AddItem(const std::string& group, const GroupItem& item) override;
    bool DeleteGroup(const std::string& group) override;

    std::filesystem::path MenuFile(const std::string& group) const;
    std::filesystem::path DirectoryFile(const std::string& group) const;
    std::filesystem::path ItemFile(const std::string& group, const std::string& item) const;

  private:
    bool WriteMenu(const std::string& group);
    std::vector<std::string> ItemFileNames(const std::string& group) const;
    std::optional<std::vector<std::string>> ExecFor(const GroupItem& item,
                                                    std::string* workingDirectory) const;

    ShellPlaces places_;
    DosPathMapper mapper_;
};

}  // namespace progman
