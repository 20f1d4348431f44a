// A Windows command line made from a list of arguments, as CreateProcess takes it: the C
// runtime (and CommandLineToArgvW) splits it back into exactly these arguments. Only blanks,
// tabs, quotes and backslashes matter to the split, so any code page's bytes pass through as
// they are, and the rule is the same text on either system (tested on both).
#pragma once

#include <string>
#include <vector>

namespace platform::desktop {

// One argument: as it is when nothing in it needs quoting, else in quotes, with each quote
// escaped and the backslashes before a quote (or before the closing quote) doubled.
std::string WindowsArgument(const std::string& argument);

// The arguments, each as WindowsArgument makes it, with one blank between them.
std::string WindowsCommandLine(const std::vector<std::string>& arguments);

}  // namespace platform::desktop
