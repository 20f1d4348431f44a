/*
 * Builds statistics files as byte strings and, in the Write functions, puts them into the working
 * directory under their bare names. Names, definition bytes and month bytes come from separate
 * functions, so a test can also take the bytes without touching the disk. Numbers are split into
 * bytes by shifting, which gives the same files whatever the byte order of the machine.
 */
#include "testing/statistics_files.h"

#include <cstdio>

#include "store/report_request.h"
#include "testing/scratch_directory.h"

std::string SeriesDefinitionName(int series) {
    char name[32];
    std::snprintf(name, sizeof name, "ser%03d.ini", series);
    return name;
}

std::string MonthDataName(int series, int month, int year) {
    char name[32];
    // The year goes before the month and keeps two digits: series 900 in March 1994 gives
    // s9009403.dat.
    std::snprintf(name, sizeof name, "s%03d%02d%02d.dat", series, year % 100, month);
    return name;
}

std::string SeriesDefinitionBytes(const std::string& seriesName, std::int16_t storedCount,
                                  const std::vector<std::string>& captionLines) {
    std::string bytes = seriesName + "\n";
    // The unsigned value keeps the bit pattern, so negative counts can be stored too: 12 becomes
    // the bytes 0C 00, and -1 becomes FF FF.
    auto count = static_cast<std::uint16_t>(storedCount);
    bytes += static_cast<char>(count & 0xFF);
    bytes += static_cast<char>(count >> 8);
    for (const std::string& line : captionLines) {
        bytes += line + "\n";
    }
    return bytes;
}

std::string WrittenSeriesDefinition(const std::string& seriesName,
                                    const std::vector<std::string>& captions) {
    std::vector<std::string> lines = captions;
    lines.resize(12);
    // The count comes from the captions before the padding: two captions store 2, though twelve
    // lines follow.
    return SeriesDefinitionBytes(seriesName, static_cast<std::int16_t>(captions.size()), lines);
}

void WriteSeriesDefinition(int series, const std::string& seriesName,
                           const std::vector<std::string>& captions) {
    WriteWholeFile(SeriesDefinitionName(series), WrittenSeriesDefinition(seriesName, captions));
}

std::vector<std::pair<std::string, std::string>> SeriesNineHundredOfMarch1994() {
    MonthCounts counts;
    for (int day = 0; day < 31; ++day) {
        // The index starts at 0, so March 1 gets 100 and March 31 gets 130; the other eleven
        // categories stay 0.
        counts.count[day][0] = 100 + day;
    }
    std::vector<std::string> captions = {"Orders"};
    captions.resize(12);
    return {{SeriesDefinitionName(900), SeriesDefinitionBytes("Sample", 1, captions)},
            {MonthDataName(900, 3, 1994), MonthDataBytes(counts)}};
}

std::string MonthDataBytes(const MonthCounts& counts) {
    std::string bytes;
    // 31 days of 12 categories at 4 bytes each.
    bytes.reserve(1488);
    for (const auto& day : counts.count) {
        for (std::int32_t count : day) {
            auto value = static_cast<std::uint32_t>(count);
            // Lowest byte first: 130 is written as 82 00 00 00.
            for (int shift = 0; shift < 32; shift += 8) {
                bytes += static_cast<char>((value >> shift) & 0xFF);
            }
        }
    }
    return bytes;
}

void WriteMonthData(int series, int month, int year, const MonthCounts& counts) {
    WriteWholeFile(MonthDataName(series, month, year), MonthDataBytes(counts));
}

void SelectSeries(int series) {
    ReportRequest.seriesNumber = static_cast<std::int16_t>(series);
    // The remainder holds the text to three digits, padded with zeros: 7 gives 007.
    std::snprintf(ReportRequest.seriesDigits, sizeof ReportRequest.seriesDigits, "%03u",
                  static_cast<unsigned>(series) % 1000u);
}
