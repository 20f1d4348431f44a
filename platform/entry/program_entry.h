// The pieces of program entry, apart so they can be tested alone.
#pragma once

#include <string>
#include <vector>

namespace platform::entry {

// argv[1..] joined with single blanks: the command line WinMain gets.
std::string JoinArguments(int argc, char** argv);

// The program's name from argv[0]: the last path component ("tallorep").
std::string ProgramNameOf(const char* argv0);

// The GNU long options every program answers without starting: --help and --version, anywhere
// among the arguments (--help wins). No program's own /switches look like them.
enum class InformationOption { None, Help, Version };
InformationOption FindInformationOption(int argc, char** argv);

// What --version prints: "NAME (Tallimo) VERSION" and a line feed.
std::string VersionText(const std::string& programName, const std::string& version);

// The layer's role (platform/program_roles.h) that `arguments` (argv, with argv[0]) name: its
// word as the first argument, followed by exactly the role's own arguments. Anything else is
// the program's own command line.
enum class PlatformRole { None, KeepClipboard, Help };
PlatformRole FindPlatformRole(const std::vector<std::string>& arguments);

enum class BackendChoice { Headless, Qt, Win32 };

// TALLIMO_BACKEND "qt" or "win32" names the real-window backend. TALLIMO_SCRIPT set
// (non-empty): headless, unless a real-window backend is named. Without a script: the one
// named, else `systemWindows`, the system's own real windows.
BackendChoice ChooseBackend(const char* script, const char* backendName,
                            BackendChoice systemWindows = BackendChoice::Qt);

}  // namespace platform::entry
