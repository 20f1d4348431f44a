// The Tallimo directory a subcommand works in: --dir, else the one the desktop wrappers start
// the programs in ($TALLIMO_DIR, else TALLIMO in the home directory). The statistics files are
// bare names in it, so the process makes it its working directory.
#pragma once

#include <optional>
#include <string>

std::string DefaultTallimoDirectory();
// Changes into the directory; a refusal naming it when it does not exist or cannot be entered.
void EnterTallimoDirectory(const std::optional<std::string>& given);
// A path given on the command line, as it names a file from where the command was started
// (the process works in the Tallimo directory afterwards).
std::string FromStartingDirectory(const std::string& path);
