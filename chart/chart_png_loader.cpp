// DrawingToPng through the painter module (desktop/module_loader.h), loaded the first time a
// picture is asked for; a program that never paints one never loads Qt.
#include <string>

#include "chart_png.h"
#include "desktop/module_loader.h"

namespace {

using PaintPng = bool (*)(const Drawing*, std::string*);

std::string& Failure() {
    static std::string failure;
    return failure;
}

PaintPng Painter() {
    static const PaintPng painter = []() -> PaintPng {
        return reinterpret_cast<PaintPng>(platform::desktop::LoadModuleEntry(
            TALLIMO_CHART_MODULE, "TallimoPaintPng", &Failure()));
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
