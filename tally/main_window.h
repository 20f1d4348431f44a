// The counting program's main window: the class "tallo", its procedure, and its size around the
// counting dialog.
#pragma once

#include "platform/win.h"

platform::LRESULT MAINWNDPROC(platform::HWND window, platform::UINT message,
                              platform::WPARAM wParam, platform::LPARAM lParam);

// FALSE when the class cannot be registered.
platform::BOOL RegisterMainWindowClass(platform::HINSTANCE instance);
// Caption, system menu and minimize box; default position, no size yet.
platform::HWND CreateMainWindow(platform::HINSTANCE instance);
// Sizes the main window around the dialog and centres it on the screen.
void FitMainWindowToDialog(platform::HWND mainWindow, platform::HWND dialog);
