// The counting program's program-wide record: its windows, the series in use, the day shown
// with its month's counts, and the one count that Undo can take back.
#pragma once

#include <string>

#include "platform/win.h"
#include "store/month_file.h"
#include "store/series_file.h"

struct LASTCOUNT {
    bool ready = false;  // Undo has a count to take back
    int series = 0;
    int day = 0;
    int category = 0;
    std::string monthFile;
};

struct TALLYSTATE {
    platform::HINSTANCE instance;
    platform::HWND mainWindow;
    platform::HWND countDialog;

    int seriesNumber = 0;
    SeriesDefinition series;

    platform::DosDate today;  // the day whose counts are shown
    std::string monthFile;    // today's month data file
    MonthCounts month;        // its counts as last read or written

    LASTCOUNT lastCount;
};

extern TALLYSTATE Tally;

// The text of a DOS error for a message: what the user can do about it.
std::string DosErrorText(int error);
