// The report program's main window: the class, the window procedure and the report dialog
// inside it.
#pragma once

#include "platform/win.h"

platform::LRESULT MAINWNDPROC(platform::HWND window, platform::UINT message,
                              platform::WPARAM wParam, platform::LPARAM lParam);

// Registers the class "tallorep". FALSE when registration fails.
platform::BOOL RegisterMainWindowClass(platform::HINSTANCE instance);
// Caption, system menu and minimize box; default position, no size yet.
platform::HWND CreateMainWindow(platform::HINSTANCE instance);
// Creates dialog 200 as a modeless child of the main window and shows it. 1 on success; on
// failure tells the user and returns 0. Also 0, silently, when the dialog's start ended the
// program.
platform::BOOL CreateReportDialog(platform::HWND mainWindow);
// Sizes the main window around the report dialog and centres it on the screen.
void FitMainWindowToDialog(platform::HWND mainWindow, platform::HWND dialog);
