// Writers of the counting program's statistics files, in the formats the report program reads:
// the series definition file ser<NNN>.ini and the month data files s<NNN><yy><mm>.dat.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The counts of one month file: count[d - 1][c] is category c on day d.
struct MonthCounts {
    std::int32_t count[31][12] = {};
};

// "ser" + three digits + ".ini", "s" + three digits + yy + mm + ".dat".
std::string SeriesDefinitionName(int series);
std::string MonthDataName(int series, int month, int year);

// The file as written: the name line, the stored count (little-endian), then each line of
// captionLines followed by "\n", exactly as given (so faulty files can be made too).
std::string SeriesDefinitionBytes(const std::string& seriesName, std::int16_t storedCount,
                                  const std::vector<std::string>& captionLines);
// A definition as the counting program writes it: the number of captions, then twelve caption
// lines, unused ones empty.
std::string WrittenSeriesDefinition(const std::string& seriesName,
                                    const std::vector<std::string>& captions);
void WriteSeriesDefinition(int series, const std::string& seriesName,
                           const std::vector<std::string>& captions);

std::string MonthDataBytes(const MonthCounts& counts);
void WriteMonthData(int series, int month, int year, const MonthCounts& counts);

// ser900.ini (one category, "Orders") and its month file of March 1994, each day counting
// 100 + day: the files (name, bytes) of a run's work directory.
std::vector<std::pair<std::string, std::string>> SeriesNineHundredOfMarch1994();

// Selects a series in the ReportRequest the way the report dialog does: its number and digits.
void SelectSeries(int series);
