// The system's API for the Win32 backend's files, after every header of the layer they use:
// the system's headers define macros under names the layer declares itself (see win32_api.h).
#pragma once

#include "platform/backend.h"
#include "platform/dos.h"
// The system's header declares WinMain with its own handle types; the program's WinMain is the
// layer's, so the system's declaration is kept out of its way.
#define WinMain SystemWinMain
#include "platform/win32_api.h"
#undef WinMain
// clang-format off
#include <commdlg.h>
// clang-format on

// The layer's own records and methods of these names are meant, not the system's A/W variants.
#undef OPENFILENAME
#undef PRINTDLG
#undef StartDoc
#undef TextOut
