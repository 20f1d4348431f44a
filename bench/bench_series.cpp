/*
 * Generates a reproducible century of month files, and reads such files back with bare stdio to
 * set a measuring floor. One seed is threaded through all the months, so the order in which they
 * are written decides their contents. The report function pulls each month through a little-endian
 * reader, appends formatted cells to one growing buffer and keeps a running total per category.
 * Both halves work in the current directory, so the series has to be written there before a report
 * is asked for.
 */
#include "bench_series.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "testing/statistics_files.h"

namespace bench {
namespace {

// The seed is handed back through the reference, so the next month continues the sequence.
MonthCounts SomeMonth(std::uint32_t& seed) {
    MonthCounts month;
    for (auto& day : month.count) {
        for (std::int32_t& count : day) {
            seed = seed * 1664525u + 1013904223u;
            // The low 8 bits are dropped because they repeat after short cycles in a generator
            // that wraps at 2^32.
            const std::uint32_t pick = seed >> 8;
            // Multiples of 97 give 1,000,000 to 9,999,999, other multiples of 89 give 0 down to
            // -49, the rest 0 to 399: 970 becomes 1,000,970, 178 becomes -28 and 500 becomes 100.
            count = pick % 97 == 0   ? static_cast<std::int32_t>(pick % 9000000) + 1000000
                    : pick % 89 == 0 ? -static_cast<std::int32_t>(pick % 50)
                                     : static_cast<std::int32_t>(pick % 400);
        }
    }
    return month;
}

int DaysIn(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Every fourth year suffices for 1990 to 2089, because 2000 was a leap year.
    return month == 2 && year % 4 == 0 ? 29 : days[month - 1];
}

// One month file's counts, as a plain C program reads them. False when it cannot be read.
bool ReadMonth(int month, int year, std::int32_t counts[31][CATEGORIES]) {
    char name[16];
    // March 1990 gives s0079003.dat.
    std::snprintf(name, sizeof name, "s%03d%02d%02d.dat", SERIES, year % 100, month);
    FILE* file = std::fopen(name, "rb");
    if (file == nullptr) {
        return false;
    }
    unsigned char bytes[31 * CATEGORIES * 4];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    // `counts` is a pointer here, so the size is spelled out. Days that a short file does not
    // reach stay zero.
    std::memset(counts, 0, sizeof(std::int32_t) * 31 * CATEGORIES);
    // Only whole groups of four bytes are decoded. Offset 52 is count 13, which lands in row 1,
    // column 1.
    for (std::size_t i = 0; i + 4 <= got; i += 4) {
        counts[i / 4 / CATEGORIES][i / 4 % CATEGORIES] =
            static_cast<std::int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                      static_cast<std::uint32_t>(bytes[i + 3]) << 24);
    }
    return true;
}

// A count right-aligned in 7 characters, then its ending.
void PutCell(std::vector<char>& out, std::int32_t count, const char* ending) {
    char digits[12];
    int n = 0;
    // Negating as unsigned keeps even the lowest 32-bit value defined; its ten digits and sign fit
    // in `digits`.
    std::uint32_t magnitude =
        count < 0 ? 0u - static_cast<std::uint32_t>(count) : static_cast<std::uint32_t>(count);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (count < 0) {
        digits[n++] = '-';
    }
    // The digits were collected last first: -42 is held as 24- and comes out after four spaces. A
    // longer count is not cut but widens its cell.
    for (int pad = n; pad < 7; ++pad) {
        out.push_back(' ');
    }
    while (n > 0) {
        out.push_back(digits[--n]);
    }
    out.insert(out.end(), ending, ending + std::strlen(ending));
}

void PutText(std::vector<char>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

}  // namespace

void WriteBenchSeries() {
    WriteSeriesDefinition(SERIES, "Front Desk",
                          {"Calls", "Walk-in", "Mail", "Faxes", "Returns", "Orders", "Repairs",
                           "Visits", "Tours", "Banquet", "Lost", "Other"});
    // A fixed start gives every run the same files, so timings stay comparable.
    std::uint32_t seed = 12345;
    for (int year = FIRST_YEAR; year < FIRST_YEAR + MAX_YEARS; ++year) {
        for (int month = 1; month <= 12; ++month) {
            WriteMonthData(SERIES, month, year, SomeMonth(seed));
        }
    }
}

std::string FirstDayText() {
    return "01/01/90";
}

std::string LastDayText(int years) {
    char text[16];
    // Ten years end in 1999 and give 12/31/99.
    std::snprintf(text, sizeof text, "12/31/%02d", (FIRST_YEAR + years - 1) % 100);
    return text;
}

std::size_t FloorReport(int years, bool categoryPerColumn, const char* outputName) {
    std::vector<char> out;
    std::int32_t counts[31][CATEGORIES];
    std::int32_t total[CATEGORIES] = {};
    PutText(out, "Statistics for 01/01/90 - 12/31/89      Series 007:  Front Desk\r\n\r\n");
    if (categoryPerColumn) {
        for (int year = FIRST_YEAR; year < FIRST_YEAR + years; ++year) {
            for (int month = 1; month <= 12; ++month) {
                // An unreadable month ends the report before the output file is opened.
                if (!ReadMonth(month, year, counts)) {
                    return 0;
                }
                for (int day = 1; day <= DaysIn(month, year); ++day) {
                    char label[24];
                    std::snprintf(label, sizeof label, "   %02d/%02d/%02d\t", month, day,
                                  year % 100);
                    PutText(out, label);
                    for (int c = 0; c < CATEGORIES; ++c) {
                        total[c] += counts[day - 1][c];
                        PutCell(out, counts[day - 1][c], c + 1 < CATEGORIES ? "\t" : "\r\n");
                    }
                }
            }
        }
        PutText(out, "PERIOD TOTAL:\t");
        for (int c = 0; c < CATEGORIES; ++c) {
            PutCell(out, total[c], c + 1 < CATEGORIES ? "\t" : "\r\n");
        }
    } else {
        // A line holds one category over the whole period, so each category walks all the files
        // again: 14,400 opens for 100 years, against 1,200 by column.
        for (int c = 0; c < CATEGORIES; ++c) {
            PutText(out, "Calls    \t");
            for (int year = FIRST_YEAR; year < FIRST_YEAR + years; ++year) {
                for (int month = 1; month <= 12; ++month) {
                    if (!ReadMonth(month, year, counts)) {
                        return 0;
                    }
                    for (int day = 1; day <= DaysIn(month, year); ++day) {
                        total[c] += counts[day - 1][c];
                        PutCell(out, counts[day - 1][c], "\t");
                    }
                }
            }
            PutCell(out, total[c], "\r\n");
        }
    }
    FILE* file = std::fopen(outputName, "wb");
    if (file == nullptr) {
        return 0;
    }
    const std::size_t written = std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
    // The buffer always holds the heading, so 0 can only mean failure, a short write included.
    return written == out.size() ? written : 0;
}

}  // namespace bench
