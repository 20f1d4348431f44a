// The month data file s<NNN><yy><mm>.dat: 31 day records of 12 signed 32-bit little-endian
// counts, 1488 bytes, no header.
#pragma once

#include <cstdint>
#include <string>

constexpr int kMonthFileDays = 31;
constexpr int kCategorySlots = 12;
constexpr std::size_t kMonthFileSize = kMonthFileDays * kCategorySlots * 4;
static_assert(kMonthFileSize == 1488);

// count[d - 1][c] is the count of category c on day d.
struct MonthCounts {
    std::int32_t count[kMonthFileDays][kCategorySlots] = {};
};

// "s" + the series in three digits + the year's last two digits + the month in two: series 1,
// March 1994 is "s0019403.dat".
std::string MonthFileName(int series, int month, int year);

// A shorter file gives zero for the bytes it does not hold, as the report program reads it (a
// count cut short keeps the bytes it has); bytes after 1488 are not counts.
MonthCounts MonthFromBytes(const std::string& bytes);
std::string MonthBytes(const MonthCounts& counts);

// DOS_OK with the counts; ERROR_FILE_NOT_FOUND when the month has no file yet; another DOS
// error when it cannot be read.
int ReadMonthFile(const std::string& name, MonthCounts* counts);

// Gives a month without a file its file, all counts zero; *counts is the month's file either way.
int CreateMonthFile(const std::string& name, MonthCounts* counts);

// Adds `delta` to the count of `category` (0 to 11) on `day` (1 to 31) and puts the month on the
// disk (see UpdateFile), creating its file if need be. A count that would leave 0 to 2147483647
// is left alone: *changed is false then. On DOS_OK *counts is the month as it stands afterwards;
// after a failure neither *counts nor the file has changed.
int AddToCount(const std::string& name, int day, int category, int delta, MonthCounts* counts,
               bool* changed);
