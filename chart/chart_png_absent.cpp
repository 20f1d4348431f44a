// Builds without Qt have no painter for PNG pictures: every picture asked for is "", which the
// callers tell the user about.
#include "chart_png.h"

std::string DrawingToPng(const Drawing&) {
    return "";
}

std::string PngFailure() {
    return "this build has no painter for PNG pictures";
}
