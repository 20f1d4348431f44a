// The series definition dialog D_SERIESDEF: a new series' number, and the name and button
// captions of a new or existing series, each edit limited to what the definition file holds.
#pragma once

#include "platform/win.h"

platform::BOOL SERIESDEFDLGPROC(platform::HWND dialog, platform::UINT message,
                                platform::WPARAM wParam, platform::LPARAM lParam);

// Runs D_SERIESDEF over `owner` for series `series` (1 to 999), or for a new series when it is
// 0. The number of the series whose definition file was written, or 0 when none was.
int RunSeriesEditor(platform::HWND owner, int series);
