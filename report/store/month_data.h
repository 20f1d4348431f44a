// One month of the selected series' daily counts, read from its month data file
// s<NNN><yy><mm>.dat: 31 day records of 12 counts, each a signed 32-bit little-endian number,
// 1488 bytes, no header. Days a month does not have and categories a series does not use are
// present in the file and never read.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "store/series_definition.h"

constexpr int DAY_RECORDS = 31;
constexpr int MONTH_DATA_BYTES = DAY_RECORDS * MAX_CATEGORIES * 4;
static_assert(MONTH_DATA_BYTES == 1488);
constexpr int MONTH_FILE_NAME_SIZE = 16;  // "s" NNN yy mm ".dat" and the NUL, with room

// Row d - 1 holds day d; column c holds category c. Only one month is held at a time.
extern std::int32_t MonthData[DAY_RECORDS][MAX_CATEGORIES];

// How many times LoadMonthData has tried to open a file, for the tests that check that every
// month of a period is read once per walk.
extern long MonthDataOpens;

// The month data file name of ReportRequest's series for month 1 to 12 of a four-digit year.
void MonthDataFileName(int month, int year, char name[MONTH_FILE_NAME_SIZE]);

// TRUE when the file was opened; MonthData then holds its contents, and whatever a short file
// lacks counts zero. FALSE when it cannot be opened or read; MonthData is left as it was, and
// *openError (if given) says why: ERROR_SHARING_VIOLATION for a file that another program still
// held after the wait (see file_in_use.h), another DOS error for one missing or unreadable.
platform::BOOL LoadMonthData(const char* fileName, int* openError = nullptr);

void ClearMonthData();
