/*
 * Turns the text of an execute into calls on a GroupWriter, and holds the DOS path and command
 * line helpers for it. Execute parses the whole text, then Run picks a handler for each command by
 * name, ignoring case. The handlers share the current group: CreateGroup or ShowGroup sets it,
 * AddItem needs it and puts its item there, and DeleteGroup clears it when that group goes. A
 * handler's false stops the commands after it.
 */
#include "program_groups.h"

#include <cctype>

#include "platform/text.h"

namespace progman {

// Quotes switch blank-splitting off and on and are dropped themselves: "C:\MY APPS\A.EXE" /x in
// quotes as shown gives C:\MY APPS\A.EXE and /x. A quote left open takes the rest of the line into
// its word.
std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            // Set by the quote itself, so an empty pair of quotes still counts as a word, an empty
            // one.
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

std::string LastDosComponent(const std::string& path) {
    // The colon separates too, so "C:TALLO.EXE" gives "TALLO.EXE"; a path ending in a separator
    // gives "".
    const std::size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& dosPath) {
    std::string file = LastDosComponent(dosPath);
    for (char& c : file) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Only the last component is searched, so the period in "C:\APP.V2\README" does not count and
    // the result is "".
    const std::size_t period = file.rfind('.');
    return period == std::string::npos ? "" : file.substr(period);
}

bool IsProgramExtension(const std::string& extension) {
    return extension == ".exe" || extension == ".com" || extension == ".bat";
}

ProgramGroups::ProgramGroups(GroupWriter& writer) : writer_(writer) {}

bool ProgramGroups::Execute(const std::string& commandText) {
    const auto commands = ParseDdeCommands(commandText);
    // Text that cannot be parsed is refused here, before any command has changed a group.
    if (!commands) {
        return false;
    }
    for (const DdeCommand& command : *commands) {
        if (!Run(command)) {
            return false;
        }
    }
    return true;
}

bool ProgramGroups::Run(const DdeCommand& command) {
    if (platform::EqualsNoCase(command.name, "CreateGroup")) {
        return CreateGroup(command.params);
    }
    if (platform::EqualsNoCase(command.name, "ShowGroup")) {
        return ShowGroup(command.params);
    }
    if (platform::EqualsNoCase(command.name, "AddItem")) {
        return AddItem(command.params);
    }
    if (platform::EqualsNoCase(command.name, "DeleteGroup")) {
        return DeleteGroup(command.params);
    }
    return false;
}

// An existing group is only made current, as Program Manager does.
bool ProgramGroups::CreateGroup(const std::vector<std::string>& params) {
    if (params.empty() || params[0].empty()) {
        return false;
    }
    currentGroup_ = params[0];
    return writer_.CreateGroup(currentGroup_);
}

bool ProgramGroups::ShowGroup(const std::vector<std::string>& params) {
    if (params.empty() || !writer_.HasGroup(params[0])) {
        return false;
    }
    // Set only once the group is known to exist, so a failed ShowGroup leaves the earlier group
    // current.
    currentGroup_ = params[0];  // how it is shown is the desktop's business
    return true;
}

bool ProgramGroups::AddItem(const std::vector<std::string>& params) {
    if (currentGroup_.empty() || params.empty() || params[0].empty()) {
        return false;
    }
    // A control character in the command would be cut off or written raw: the item would run
    // something else than it names.
    for (char c : params[0]) {
        // A tab passes because SplitCommandLine treats it as a blank between words.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            return false;
        }
    }
    std::vector<std::string> words = SplitCommandLine(params[0]);
    if (words.empty()) {
        return false;
    }
    GroupItem item;
    // "C:\TALLIMO\TALLO.EXE /x" gives that path as the program, "/x" as the one argument and,
    // without a second parameter, "TALLO.EXE" as the name.
    item.program = words.front();
    item.arguments.assign(words.begin() + 1, words.end());
    // Without a name the item is called after its file, as Program Manager does.
    item.name =
        params.size() > 1 && !params[1].empty() ? params[1] : LastDosComponent(item.program);
    return writer_.AddItem(currentGroup_, item);
}

bool ProgramGroups::DeleteGroup(const std::vector<std::string>& params) {
    if (params.empty() || !writer_.HasGroup(params[0])) {
        return false;
    }
    if (!writer_.DeleteGroup(params[0])) {
        return false;
    }
    // A deleted group must not stay current, or the next AddItem would be sent to it.
    if (platform::EqualsNoCase(currentGroup_, params[0])) {
        currentGroup_.clear();
    }
    return true;
}

}  // namespace progman
