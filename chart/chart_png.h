// The drawing of a chart as PNG bytes, painted by Qt on an image, offscreen: no display is
// needed. Kept apart from the rest of the chart code, which needs no Qt.
#pragma once

#include <string>

#include "chart.h"

// "" when the image cannot be made.
std::string DrawingToPng(const Drawing& drawing);
