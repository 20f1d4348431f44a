// Dialog fonts on this desktop and the base units that turn dialog units into pixels.
#pragma once

#include <QFont>
#include <string>

#include "platform/types.h"

namespace platform::qt {

// The templates' fonts ("MS Sans Serif", "Helv", "Arial") are the desktop's sans-serif font at
// the template's point size.
QFont DialogFont(const std::string& fontName, int pointSize);

// Pixels per 4 horizontal and 8 vertical dialog units: the average width of the 52 letters and
// the font's height.
POINT BaseUnits(const QFont& font);

}  // namespace platform::qt
