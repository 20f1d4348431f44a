// The counting window's dialog D_TALLY: a button per category of the series in use with the
// day's count beside it, Undo for the last count, the series commands, and the timer that
// notices a new day.
#pragma once

#include "platform/win.h"

platform::BOOL TALLYDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                            platform::LPARAM lParam);

// Creates D_TALLY inside the main window and shows it; FALSE when it cannot be made.
platform::BOOL CreateCountDialog(platform::HWND mainWindow);

// The message loop offers every key press here first: TRUE when it was a counting key (1 to 9,
// 0, - and =, also on the numeric pad) or Backspace (Undo) for the counting window, and is done
// with. A key held down counts once.
platform::BOOL CountingKey(const platform::MSG* msg);
