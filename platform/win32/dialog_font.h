// The dialogs' fonts on Windows: the faces of the templates mapped to their modern equivalents.
#pragma once

#include <string>

#include "native_api.h"
#include "platform/backend.h"

namespace platform::win32 {

// The face a template's font is shown in: MS Sans Serif, Helv and MS Shell Dlg become Microsoft
// Sans Serif (MS Sans Serif's TrueType face), or MS Sans Serif where that is missing, or else
// the system's dialog face (MS Shell Dlg 2); Arial stays Arial.
std::wstring ModernFace(const std::string& templateFace);

// A font of `pointSize` points in the modern face of `templateFace`, at the screen's resolution.
// The caller owns it (DeleteObject).
::HFONT CreateDialogFont(const std::string& templateFace, int pointSize);

// Dialog base units of a font: the average width of the letters and the height, in pixels.
POINT BaseUnitsOf(::HFONT font);

}  // namespace platform::win32
