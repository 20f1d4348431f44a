// A dialog template turned into a plain record in pixels: what CreateDialog and DialogBox build
// their windows from.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace platform::core {

struct ControlLayout {
    std::string className;
    std::string text;
    DWORD style = 0;  // WS_CHILD, WS_VISIBLE unless hidden, the kind's own bits
    RECT rect;        // pixels in the dialog's client area
    int id = -1;
    ControlKind kind = ControlKind::Static;
};

struct DialogLayout {
    std::string caption;
    DWORD style = 0;
    RECT rect;  // pixels: position as in the template, size of the whole window (caption included)
    std::vector<ControlLayout> controls;
};

// Dialog units to pixels with the font's base units: x * base.x / 4, y * base.y / 8.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, POINT baseUnits);
DialogLayout LayOutDialog(const DialogTemplate& dialogTemplate, POINT baseUnits);

}  // namespace platform::core
