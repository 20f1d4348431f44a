// The process entry of every program on the layer, on Windows.
#include <string>
#include <vector>

#include "platform/backend.h"
#include "wide_arguments.h"

int main() {
    std::vector<std::string> arguments = platform::entry::WideArguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return platform::RunProgram(static_cast<int>(arguments.size()), argv.data());
}
