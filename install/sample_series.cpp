/*
 * Makes the sample series' contents and file names in memory, for WriteSampleSeriesOn to write.
 * The caller passes the generator state, so equal states give equal bytes.
 */
#include "sample_series.h"

#include <cstdio>

namespace install {

std::uint32_t sampleGeneratorState = 1;

int NextSampleDraw(std::uint32_t* state) {
    *state = *state * 22695477u + 1u;
    return static_cast<int>((*state >> 16) & 0x7FFF);
}

std::int32_t NextSampleCount(std::uint32_t* state) {
    // Scales the draw to 0 to 299: 16384 gives 150. Results from 271 up become 0, leaving roughly
    // one day in ten empty.
    const std::int32_t count = NextSampleDraw(state) * 300 / 32768;
    return count > 270 ? 0 : count;
}

std::string SampleDefinitionBytes() {
    std::string bytes = "Sample Statistics Series\n";
    bytes += '\x05';
    // Appended as a single char, since a zero inside a string literal would end the text there.
    bytes += '\x00';
    bytes += "Orders\nAddOns\nReturns\nTechSup\nInquiry\n";
    bytes += std::string(7, '\n');  // the empty captions of categories 5 to 11
    return bytes;
}

std::array<unsigned char, kSampleMonthFileSize> NextSampleMonthBytes(std::uint32_t* state) {
    std::array<unsigned char, kSampleMonthFileSize> bytes{};
    for (std::size_t i = 0; i < kSampleCountsPerMonth; ++i) {
        const auto count = static_cast<std::uint32_t>(NextSampleCount(state));
        for (int b = 0; b < 4; ++b) {
            // Lowest byte first: 270 is stored as 0E 01 00 00.
            bytes[i * 4 + b] = static_cast<unsigned char>(count >> (8 * b));
        }
    }
    return bytes;
}

SampleMonth MonthBefore(int month, int year, int i) {
    SampleMonth result{month - i, year};
    // January 1994 with i = 2 gives -1, hence November 1993.
    if (result.month < 1) {
        result.month += 12;
        result.year -= 1;
    }
    return result;
}

std::string SampleMonthFileName(const SampleMonth& month) {
    int yy = month.year - 1900;
    if (yy > 99) {
        yy -= 100;
    }
    char name[32];
    std::snprintf(name, sizeof name, "S900%02d%02d.dat", yy, month.month);
    return name;
}

}  // namespace install
