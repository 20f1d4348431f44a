#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "module_loader.h"

namespace platform::desktop {

void* LoadModuleEntry(const char* fileName, const char* symbol, std::string* why) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    *why = "the program's own file cannot be found";
    const fs::path installed = TALLIMO_MODULE_DIR;
    for (const fs::path& directory : {error ? installed : program.parent_path(), installed}) {
        void* handle = dlopen((directory / fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
        void* entry = handle != nullptr ? dlsym(handle, symbol) : nullptr;
        if (entry != nullptr) {
            return entry;
        }
        *why = dlerror();
    }
    return nullptr;
}

}  // namespace platform::desktop
