// The program's arguments on Windows, from the wide command line.
#pragma once

#include <string>
#include <vector>

namespace platform::entry {

// argv[0] and the arguments, each in the programs' code page (Windows-1252) whatever code page
// the system runs with.
std::vector<std::string> WideArguments();

}  // namespace platform::entry
