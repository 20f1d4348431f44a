#include "program_entry.h"

#include <cstring>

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

std::string ProgramNameOf(const char* argv0) {
    if (argv0 == nullptr) {
        return "program";
    }
    const char* slash = std::strrchr(argv0, '/');
    std::string name = slash ? slash + 1 : argv0;
    return name.empty() ? "program" : name;
}

InformationOption FindInformationOption(int argc, char** argv) {
    InformationOption found = InformationOption::None;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            return InformationOption::Help;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            found = InformationOption::Version;
        }
    }
    return found;
}

std::string VersionText(const std::string& programName, const std::string& version) {
    return programName + " (Tallimo) " + version + "\n";
}

BackendChoice ChooseBackend(const char* script, const char* backendName) {
    bool scripted = script != nullptr && script[0] != '\0';
    bool qt = backendName != nullptr && std::strcmp(backendName, "qt") == 0;
    return scripted && !qt ? BackendChoice::Headless : BackendChoice::Qt;
}

}  // namespace platform::entry
