// The Qt backend for real windows, loaded from its module beside the program's file the first
// time it is wanted; runs without real windows never load it, nor the toolkit beneath it.
#include "qt_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "program_entry.h"

namespace platform {
namespace {

// The module's entry `name`, or nullptr after saying why there is none.
void* ModuleEntry(int argc, char** argv, const char* name) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path module = program.parent_path() / TALLIMO_QT_MODULE;
    // Never closed: the toolkit cannot be unloaded once it has run.
    void* handle = error ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = handle != nullptr ? dlsym(handle, name) : nullptr;
    if (entry == nullptr) {
        const char* why = error ? "the program's own file cannot be found" : dlerror();
        std::fprintf(stderr, "%s: the real windows cannot be shown: %s\n",
                     entry::ProgramNameOf(argc > 0 ? argv[0] : nullptr).c_str(), why);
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
