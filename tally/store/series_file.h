// The series definition file ser<NNN>.ini: the series name and "\n", the category count as a
// signed 16-bit little-endian number, then twelve caption lines, each ending in "\n". Series 0,
// the default series, has no file: its captions are fixed.
#pragma once

#include <array>
#include <string>
#include <vector>

constexpr int kLargestSeries = 999;
constexpr int kSeriesNameLimit = 38;
constexpr int kCaptionLimit = 16;
constexpr int kCaptionCount = 12;

struct SeriesDefinition {
    std::string name;
    int categoryCount = 0;                            // 0 to 12
    std::array<std::string, kCaptionCount> captions;  // those at or after categoryCount are ""
};

// The name shown for series 0 and its seven captions "Choose", "your", "own", "text", "for",
// "these", "buttons".
SeriesDefinition DefaultSeries();

std::string SeriesFileName(int series);  // "ser001.ini"
// "Series 001:  Front Desk", as the report program lists a series.
std::string SeriesLine(int series, const std::string& name);

// Reads a definition as the report program does, so that both show the same categories: a name
// line of at most 39 bytes without its last byte, the count capped at 0 to 12, caption lines of
// at most 17 bytes without their last byte (a longer line runs on into the next caption), empty
// captions where the file ends early. Series 0 gives DefaultSeries(). False when the file
// cannot be opened.
bool ReadSeriesFile(int series, SeriesDefinition* definition);

// The 12 caption lines are always written. The caller keeps the name and captions to their limits.
std::string SeriesFileBytes(const SeriesDefinition& definition);

// Writes the definition of a series from 1 to 999 (see UpdateFile). With `mustBeNew`, a series
// whose file exists is left alone and *existed is set.
int WriteSeriesFile(int series, const SeriesDefinition& definition, bool mustBeNew, bool* existed);

// The series 1 to 999 with a definition file in the current directory ("ser" + three digits +
// ".ini"), in number order.
std::vector<int> ListSeriesFiles();
