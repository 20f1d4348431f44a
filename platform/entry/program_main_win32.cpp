// RunProgramMain on Windows: the arguments come from the wide command line, in the programs' code
// page; main()'s would be in the system's ANSI code page.
#include <string>
#include <vector>

#include "platform/backend.h"
#include "starting_console.h"
#include "wide_arguments.h"

namespace platform {

int RunProgramMain(int, char**, const char* usage, const char* identity) {
    entry::ReachTheStartingConsole();
    std::vector<std::string> arguments = entry::WideArguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return RunProgram(static_cast<int>(arguments.size()), argv.data(), usage, identity);
}

}  // namespace platform
