// The Qt backend for real windows, loaded from its module beside the program's file the first
// time it is wanted; scripted runs never load it, nor the toolkit beneath it.
#include "qt_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "program_entry.h"

namespace platform {

std::unique_ptr<Backend> LoadQtBackend(int& argc, char** argv) {
    const std::string name = entry::ProgramNameOf(argc > 0 ? argv[0] : nullptr);
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path module = program.parent_path() / TALLIMO_QT_MODULE;
    // Never closed: the toolkit cannot be unloaded once it has run.
    void* handle = error ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Create = Backend* (*)(int*, char**);
    auto create = handle != nullptr
                      ? reinterpret_cast<Create>(dlsym(handle, "TallimoCreateQtBackend"))
                      : nullptr;
    if (create == nullptr) {
        const char* why = error ? "the program's own file cannot be found" : dlerror();
        std::fprintf(stderr, "%s: the real windows cannot be shown: %s\n", name.c_str(), why);
        return nullptr;
    }
    return std::unique_ptr<Backend>(create(&argc, argv));
}

}  // namespace platform
