// The Windows API, for the layer's *_win32.cpp files only.
//
// Include it after every header of the layer: windows.h defines macros (TRUE, FALSE, LOWORD,
// ERROR_FILE_NOT_FOUND, DRIVE_FIXED, ...) under the names the layer declares itself, and they
// would break those declarations. The error codes and drive types it defines have the same
// values as the layer's, so code after it that uses them unqualified means the same.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// clang-format off
#include <windows.h>
#include <shellapi.h>
#include <sddl.h>
#include <shlobj.h>
// clang-format on
