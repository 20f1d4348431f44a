// tallo.ini, the counting program's settings: 16-bit little-endian words, 16 bytes. The word at
// offset 4 is the series in use; the word at offset 14 set to 1 leaves the default series out of
// the series lists while another series with a definition file is in use. Every other byte is
// kept as found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

constexpr char kSettingsFileName[] = "tallo.ini";
constexpr std::size_t kSettingsSize = 16;
constexpr std::size_t kCurrentSeriesOffset = 4;
constexpr std::size_t kDefaultHiddenOffset = 14;

struct TalloSettings {
    bool found = false;     // the file exists
    int currentSeries = 0;  // a signed word
    int defaultHidden = 0;  // an unsigned word; 1 hides
};

// The words of the file; those that a short or missing file does not hold are 0. DOS_OK also
// when the file is missing (then `found` is false); another error when it cannot be read.
int ReadSettingsFile(TalloSettings* settings);

// Sets the word at offset 4, and the one at offset 14 when given, keeping every other byte; a
// missing or short file is filled up with zeros to 16 bytes (see UpdateFile).
int WriteSettingsFile(int currentSeries, std::optional<int> defaultHidden);

// The word at `offset` of the bytes, 0 beyond their end.
std::uint16_t SettingsWord(const std::string& bytes, std::size_t offset);
