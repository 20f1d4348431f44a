// The Qt backend for real windows, loaded from its module (desktop/module_loader.h) the first
// time it is wanted; runs without real windows never load it, nor the toolkit beneath it.
#include "qt_loader.h"

#include <cstdio>
#include <string>

#include "desktop/module_loader.h"
#include "program_entry.h"

namespace platform {
namespace {

// The module's entry `name`, or nullptr after saying why there is none.
void* ModuleEntry(int argc, char** argv, const char* name) {
    std::string why;
    void* entry = desktop::LoadModuleEntry(TALLIMO_QT_MODULE, name, &why);
    if (entry == nullptr) {
        std::fprintf(stderr, "%s: the real windows cannot be shown: %s\n",
                     entry::ProgramNameOf(argc > 0 ? argv[0] : nullptr).c_str(), why.c_str());
    }
    return entry;
}

}  // namespace

std::unique_ptr<Backend> LoadQtBackend(int& argc, char** argv) {
    using Create = Backend* (*)(int*, char**);
    auto create = reinterpret_cast<Create>(ModuleEntry(argc, argv, "TallimoCreateQtBackend"));
    return std::unique_ptr<Backend>(create != nullptr ? create(&argc, argv) : nullptr);
}

std::unique_ptr<scenario::Driver> LoadQtDriver(int& argc, char** argv) {
    using Create = scenario::Driver* (*)(int*, char**);
    auto create = reinterpret_cast<Create>(ModuleEntry(argc, argv, "TallimoCreateQtDriver"));
    return std::unique_ptr<scenario::Driver>(create != nullptr ? create(&argc, argv) : nullptr);
}

}  // namespace platform
