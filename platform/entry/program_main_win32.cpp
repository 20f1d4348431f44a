// RunProgramMain on Windows: the arguments come from the wide command line, in the programs' code
// page; main()'s would be in the system's ANSI code page. A first argument that names one of the
// layer's roles runs that role instead of the program.
#include <string>
#include <vector>

#include "platform/backend.h"
#include "program_entry.h"
#include "starting_console.h"
#include "wide_arguments.h"
#include "win32/clipboard_keeper.h"
#include "win32/help_program.h"

namespace platform {

int RunProgramMain(int, char**, const char* usage, const char* identity) {
    std::vector<std::string> arguments = entry::WideArguments();
    // A role of the layer is not the program's start: no console, lock or window of its own.
    switch (entry::FindPlatformRole(arguments)) {
        case entry::PlatformRole::KeepClipboard:
            return win32::RunClipboardKeeper();
        case entry::PlatformRole::Help:
            return win32::RunHelpProgram(arguments[2]);
        case entry::PlatformRole::None:
            break;
    }
    entry::ReachTheStartingConsole();
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return RunProgram(static_cast<int>(arguments.size()), argv.data(), usage, identity);
}

}  // namespace platform
