// DrawingToPng through the painter module beside the program's file, loaded the first time a
// picture is asked for; a program that never paints one never loads Qt.
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "chart_png.h"

namespace {

using PaintPng = bool (*)(const Drawing*, std::string*);

std::string& Failure() {
    static std::string failure;
    return failure;
}

PaintPng Painter() {
    static const PaintPng painter = []() -> PaintPng {
        std::error_code error;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) {
            Failure() = "the program's own file cannot be found";
            return nullptr;
        }
        const std::filesystem::path module = program.parent_path() / TALLIMO_CHART_MODULE;
        // Never closed: the toolkit cannot be unloaded once it has run.
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* entry = handle != nullptr ? dlsym(handle, "TallimoPaintPng") : nullptr;
        if (entry == nullptr) {
            Failure() = dlerror();
        }
        return reinterpret_cast<PaintPng>(entry);
    }();
    return painter;
}

}  // namespace

std::string DrawingToPng(const Drawing& drawing) {
    std::string png;
    const PaintPng painter = Painter();
    if (painter != nullptr && !painter(&drawing, &png)) {
        Failure() = "the image could not be made";
    }
    return png;
}

std::string PngFailure() {
    return Failure();
}
