// The help window as a program of its own on Windows: the role "--tallimo-help FILE" of every
// program (platform/program_roles.h), which the Start menu's help shortcut runs.
#pragma once

#include <string>

namespace platform::win32 {

// Shows the help file at `path` (a full path in the programs' code page) at its contents, in a
// top-level help window, and runs its messages until the window is closed. The process's exit
// code: 0, or 1 when the file cannot be read (a message box has said so) or no window could be
// made (a line on standard error has said why).
int RunHelpProgram(const std::string& path);

}  // namespace platform::win32
