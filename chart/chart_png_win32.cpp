// DrawingToPng on Windows, where there is no Qt: GDI paints the drawing (gdi_painter.h) and
// png_writer.h writes the pixels as a PNG.
#include "chart_png.h"
#include "gdi_painter.h"
#include "png_writer.h"

namespace {

std::string& Failure() {
    static std::string failure;
    return failure;
}

}  // namespace

std::string DrawingToPng(const Drawing& drawing) {
    std::string png = PngOf(PaintWithGdi(drawing));
    Failure() = png.empty() ? "the image could not be made" : "";
    return png;
}

std::string PngFailure() {
    return Failure();
}
