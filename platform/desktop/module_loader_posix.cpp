#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "module_loader.h"
#include "module_stamp.h"

namespace platform::desktop {
namespace {

// Whether the module was built with this program: it works on the program's own windows and
// files, so one of another build (an installed copy of an older program, a rebuilt module)
// would misuse them.
bool OfThisBuild(void* handle) {
    using Stamp = const char* (*)();
    auto stamp = reinterpret_cast<Stamp>(dlsym(handle, "TallimoModuleStamp"));
    return stamp != nullptr && std::strcmp(stamp(), TALLIMO_MODULE_STAMP) == 0;
}

}  // namespace

void* LoadModuleEntry(const char* fileName, const char* symbol, std::string* why) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    *why = "the program's own file cannot be found";
    const fs::path installed = TALLIMO_MODULE_DIR;
    bool refused = false;  // a module of another build says more than one that is not there
    for (const fs::path& directory : {error ? installed : program.parent_path(), installed}) {
        const fs::path module = directory / fileName;
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* missing = dlerror();
            if (!refused) {
                *why = missing;
            }
            continue;
        }
        if (!OfThisBuild(handle)) {
            *why = module.string() +
                   " is of another build of Tallimo than this program; install the program "
                   "again from the product disk of that build";
            refused = true;
            continue;
        }
        if (void* entry = dlsym(handle, symbol)) {
            return entry;
        }
        *why = dlerror();
    }
    return nullptr;
}

}  // namespace platform::desktop
