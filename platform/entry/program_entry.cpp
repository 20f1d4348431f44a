/*
 * Turns the process's arguments and environment settings into the decisions made before a program
 * starts: its name, its command line, whether it only prints information, which role it plays and
 * which backend it uses. The functions keep no state and read no environment themselves; callers
 * pass the values in.
 */
#include "program_entry.h"

#include <cctype>
#include <cstring>

#include "platform/program_roles.h"

namespace platform::entry {

std::string JoinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            line += ' ';
        }
        line += argv[i];
    }
    return line;
}

// Windows gives the full path with backslashes and the ".exe"; the name is the same on both.
std::string ProgramNameOf(const char* argv0) {
    if (argv0 == nullptr) {
        return "program";
    }
    std::string name = argv0;
    const std::size_t separator = name.find_last_of("/\\");
    // A path that ends in a separator leaves an empty name here, which becomes "program" at the
    // end.
    if (separator != std::string::npos) {
        name.erase(0, separator + 1);
    }
    // The name must be longer than the extension, so a file called just ".exe" keeps its name.
    if (name.size() > 4) {
        std::string extension = name.substr(name.size() - 4);
        for (char& c : extension) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (extension == ".exe") {
            name.resize(name.size() - 4);
        }
    }
    return name.empty() ? "program" : name;
}

InformationOption FindInformationOption(int argc, char** argv) {
    InformationOption found = InformationOption::None;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            return InformationOption::Help;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // Only noted, not returned, so that a later --help still wins.
            found = InformationOption::Version;
        }
    }
    return found;
}

std::string VersionText(const std::string& programName, const std::string& version) {
    return programName + " (Tallimo) " + version + "\n";
}

PlatformRole FindPlatformRole(const std::vector<std::string>& arguments) {
    // The exact count keeps a role's word with extra arguments as the program's own command line,
    // and guarantees that arguments[2] exists for Help.
    if (arguments.size() == 2 && arguments[1] == kKeepClipboardRole) {
        return PlatformRole::KeepClipboard;
    }
    if (arguments.size() == 3 && arguments[1] == kHelpRole) {
        return PlatformRole::Help;
    }
    return PlatformRole::None;
}

BackendChoice ChooseBackend(const char* script, const char* backendName,
                            BackendChoice systemWindows) {
    const bool scripted = script != nullptr && script[0] != '\0';
    const std::string name = backendName != nullptr ? backendName : "";
    // A named real-window backend is tested before the script, so "qt" with a script gives Qt.
    // Other names are ignored.
    if (name == "qt") {
        return BackendChoice::Qt;
    }
    if (name == "win32") {
        return BackendChoice::Win32;
    }
    return scripted ? BackendChoice::Headless : systemWindows;
}

}  // namespace platform::entry
