// What the report benchmarks share: the statistics files of a long series, and the floor that a
// report is measured against, a plain C program that does only the I/O and formatting a report
// needs. Other benchmarks of the report's figures (exports, charts) can use both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

constexpr int SERIES = 7;
constexpr int FIRST_YEAR = 1990;
constexpr int MAX_YEARS = 100;  // 1990 to 2089: every year a two-digit year can name
constexpr int CATEGORIES = 12;

// Series 007 "Front Desk" with twelve captions of at most 7 characters (so no run asks to cut
// them) and a month file for every month of MAX_YEARS years, with counts of every size a
// counter shows (some of 7 digits, a few negative). Written into the current directory.
void WriteBenchSeries();

// The typed dates of a period of whole years from 1/1/90: "01/01/90" and "12/31/yy".
std::string FirstDayText();
std::string LastDayText(int years);

// The floor of a captioned daily report with the period total, by a plain C program: every
// month file of the period is read with fopen/fread (once for the column layout, once per
// category for the row layout), each row is formatted into one buffer, and the buffer is written
// to `outputName` with one fwrite. Returns the number of bytes written (0 on failure).
std::size_t FloorReport(int years, bool categoryPerColumn, const char* outputName);

}  // namespace bench
