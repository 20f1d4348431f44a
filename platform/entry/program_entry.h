// The pieces of program entry, apart so they can be tested alone.
#pragma once

#include <string>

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

enum class BackendChoice { Headless, Qt };

// TALLIMO_SCRIPT set (non-empty): headless, unless TALLIMO_BACKEND is "qt". Without a script:
// the Qt backend, the real windows.
BackendChoice ChooseBackend(const char* script, const char* backendName);

}  // namespace platform::entry
