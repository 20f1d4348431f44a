// The program groups as the shell's commands change them: CreateGroup, ShowGroup, AddItem and
// DeleteGroup read from an execute's text and carried out on the desktop's menu (a GroupWriter).
#pragma once

#include <string>

#include "dde_commands.h"
#include "group_writer.h"

namespace progman {

class ProgramGroups {
  public:
    // The writer is kept, not owned.
    explicit ProgramGroups(GroupWriter& writer);

    // Runs every command of an execute's text; false (a negative acknowledgement) when the
    // text cannot be read or a command fails. Commands before a failing one stay done.
    bool Execute(const std::string& commandText);
    bool Run(const DdeCommand& command);

  private:
    bool CreateGroup(const std::vector<std::string>& params);
    bool ShowGroup(const std::vector<std::string>& params);
    bool AddItem(const std::vector<std::string>& params);
    bool DeleteGroup(const std::vector<std::string>& params);

    GroupWriter& writer_;
    std::string currentGroup_;
};

}  // namespace progman
