// The program groups as Windows keeps them: a folder of the user's Start menu (the Programs
// folder of the Known Folders) for each group, holding a shortcut (a .lnk file) for each item.
#pragma once

#include <filesystem>
#include <string>

#include "group_writer.h"

namespace progman {

class StartMenuGroups : public GroupWriter {
  public:
    // `programsFolder`: where the groups' folders go. The mapper gives host paths ("C:/dir").
    StartMenuGroups(std::filesystem::path programsFolder, DosPathMapper mapper);
    ~StartMenuGroups() override;
    StartMenuGroups(const StartMenuGroups&) = delete;
    StartMenuGroups& operator=(const StartMenuGroups&) = delete;

    bool CreateGroup(const std::string& group) override;
    bool HasGroup(const std::string& group) const override;
    bool AddItem(const std::string& group, const GroupItem& item) override;
    bool DeleteGroup(const std::string& group) override;

    std::filesystem::path GroupFolder(const std::string& group) const;
    std::filesystem::path ShortcutFile(const std::string& group, const std::string& item) const;

  private:
    std::filesystem::path programsFolder_;
    DosPathMapper mapper_;
    bool comStarted_ = false;
};

// The user's Programs folder of the Start menu; empty when the system does not say.
std::filesystem::path ProgramsFolder();

}  // namespace progman
