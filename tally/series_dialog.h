// The series dialog D_SERIES: the list of series, New... and Edit... (D_SERIESDEF), the Default
// Series check box, and Use, which makes the selected series the one in use and writes tallo.ini.
#pragma once

#include "platform/win.h"

platform::BOOL SERIESDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                             platform::LPARAM lParam);

// Runs D_SERIES over `owner`. TRUE when a series was chosen with Use (Tally and tallo.ini then
// name it).
platform::BOOL RunSeriesDialog(platform::HWND owner);
