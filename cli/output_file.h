// Where a subcommand's result goes: standard output for "-" or no -o, else the named file,
// which is written whole or not at all (a new file renamed over the old).
#pragma once

#include <optional>
#include <string>

void WriteResult(const std::optional<std::string>& output, const std::string& bytes);
