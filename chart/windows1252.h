// The statistics files hold Windows-1252 bytes; the charts' texts, and what the command line
// prints and reads from its arguments, are UTF-8.
#pragma once

#include <optional>
#include <string>

std::string Windows1252ToUtf8(const std::string& bytes);
// nullopt when the text holds a character Windows-1252 does not have (or is no UTF-8).
std::optional<std::string> Utf8ToWindows1252(const std::string& utf8);
