// The drawing of a chart painted by the system's GDI on a bitmap in memory: no window and no
// display are needed. The pixels become a PNG through png_writer.h (chart_png_win32.cpp).
#pragma once

#include "chart.h"
#include "png_writer.h"

// An image without pixels when the bitmap cannot be made.
RgbImage PaintWithGdi(const Drawing& drawing);
