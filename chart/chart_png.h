// The drawing of a chart as PNG bytes, painted by Qt on an image, offscreen: no display is
// needed. The painter is a module of its own (tallimo-chart.so beside the program), so the rest
// of the chart code, and the programs until they paint, need no Qt.
#pragma once

#include <string>

#include "chart.h"

// "" when the image cannot be made; PngFailure() then says why.
std::string DrawingToPng(const Drawing& drawing);
std::string PngFailure();
