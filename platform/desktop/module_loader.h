// The modules the programs load only when they need them (the Qt backend for real windows, the
// chart painter): beside the program's file, or, for a copy of the program elsewhere (the
// installer copies the programs into the Tallimo directory), where the build installs them.
#pragma once

#include <string>

namespace platform::desktop {

// The entry `symbol` of the module file `fileName`, or nullptr with `why` said. A module once
// opened is never closed: a toolkit cannot be unloaded once it has run.
void* LoadModuleEntry(const char* fileName, const char* symbol, std::string* why);

}  // namespace platform::desktop
