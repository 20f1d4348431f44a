// The sample statistics series 900 that the installer writes into the product directory: a
// definition file and the month data files of the three months before the installation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {
struct DosDate;
}

namespace install {

using platform::HWND;

constexpr std::size_t kSampleCountsPerMonth = 31 * 12;
constexpr std::size_t kSampleMonthFileSize = kSampleCountsPerMonth * 4;
constexpr std::size_t kSampleDefinitionSize = 72;

// The generator's state: 1 when the installer starts and never seeded again, so a second
// series written in the same run (after a failure) goes on where the first stopped.
extern std::uint32_t sampleGeneratorState;

// One draw, 0 to 32767: bits 16 to 30 of the advanced state.
int NextSampleDraw(std::uint32_t* state);
// One daily count, 0 to 270, from one draw.
std::int32_t NextSampleCount(std::uint32_t* state);

// The 72 bytes of ser900.ini.
std::string SampleDefinitionBytes();
// A month file's 1488 bytes: 372 counts in file order, little-endian.
std::array<unsigned char, kSampleMonthFileSize> NextSampleMonthBytes(std::uint32_t* state);

struct SampleMonth {
    int month = 1;
    int year = 1980;
};
// The i-th calendar month before the given one (i = 1, 2, 3).
SampleMonth MonthBefore(int month, int year, int i);
// "S900" + the two-digit year + the two-digit month + ".dat".
std::string SampleMonthFileName(const SampleMonth& month);

// Writes the series into the target directory (targetPath) unless ser900.ini is there already.
// Returns true when the series exists afterwards; false after a failure it has reported.
bool WriteSampleSeries(HWND dialog);
bool WriteSampleSeriesOn(HWND dialog, const platform::DosDate& today);

}  // namespace install
