// What the installer's steps show the user: message boxes, the status line and repaints. The
// steps reach the screen only through these procedures, so they can run without a window.
#pragma once

#include "platform/types.h"

namespace install {

using platform::HWND;
using platform::UINT;

// MessageBox, with the installer's own caption unless another is given.
int InstallMessageBox(HWND owner, const char* text, UINT type, const char* caption = nullptr);
// Sets the dialog's status line (control 440).
void SetStatus(HWND dialog, const char* text);
// Invalidates the whole dialog without erasing and repaints it and its children at once: the
// steps run without returning to the message loop, so nothing else would paint it.
void RepaintDialog(HWND dialog);

}  // namespace install
