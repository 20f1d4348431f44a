/*
 * Keeps a month's counts as a table of days and categories and translates it to and from the
 * file's bytes. Each count takes four bytes, lowest first, one day's categories after another.
 * Plain reading takes the file as it stands, while creating a file and changing a count go through
 * UpdateFile, which rereads the bytes while it holds the side file, so that another copy's changes
 * are kept.
 */
#include "store/month_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/dos.h"
#include "store/file_update.h"

using namespace platform;

std::string MonthFileName(int series, int month, int year) {
    char name[16];
    // Series 1 in March 1994 gives "s0019403.dat"; the remainders hold the parts to their widths,
    // so the name stays in the 8.3 form.
    std::snprintf(name, sizeof name, "s%03d%02d%02d.dat", series % 1000, year % 100, month % 100);
    return name;
}

MonthCounts MonthFromBytes(const std::string& bytes) {
    // As the report program reads a month: the bytes present replace zeros, a count cut short
    // included, so both programs show the same figure.
    unsigned char image[kMonthFileSize] = {};
    std::memcpy(image, bytes.data(), std::min(bytes.size(), kMonthFileSize));
    MonthCounts counts;
    for (std::size_t i = 0; i < kMonthFileSize / 4; ++i) {
        const unsigned char* b = image + i * 4;
        // The bytes 2C 01 00 00 give 44 + 256 = 300. The top byte is made unsigned before its
        // shift, which could otherwise run into the sign bit of an int.
        const std::uint32_t value =
            b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        counts.count[i / kCategorySlots][i % kCategorySlots] = static_cast<std::int32_t>(value);
    }
    return counts;
}

std::string MonthBytes(const MonthCounts& counts) {
    std::string bytes;
    bytes.reserve(kMonthFileSize);
    for (const auto& day : counts.count) {
        for (std::int32_t count : day) {
            const auto value = static_cast<std::uint32_t>(count);
            for (int shift = 0; shift < 32; shift += 8) {
                bytes += static_cast<char>((value >> shift) & 0xFF);
            }
        }
    }
    return bytes;
}

int ReadMonthFile(const std::string& name, MonthCounts* counts) {
    std::string bytes;
    const int error = ReadWholeFile(name, &bytes);
    if (error == DOS_OK) {
        *counts = MonthFromBytes(bytes);
    }
    return error;
}

int CreateMonthFile(const std::string& name, MonthCounts* counts) {
    const int error = ReadMonthFile(name, counts);
    if (error != ERROR_FILE_NOT_FOUND) {
        return error;
    }
    return UpdateFile(name, [counts](std::string& bytes, bool exists) {
        *counts = MonthFromBytes(bytes);  // another copy may have made it meanwhile
        // False leaves the found file alone, and UpdateFile still returns DOS_OK.
        if (exists) {
            return false;
        }
        bytes = MonthBytes(*counts);
        return true;
    });
}

int AddToCount(const std::string& name, int day, int category, int delta, MonthCounts* counts,
               bool* changed) {
    *changed = false;
    if (day < 1 || day > kMonthFileDays || category < 0 || category >= kCategorySlots) {
        return ERROR_INVALID_DATA;
    }
    MonthCounts month;
    bool counted = false;
    const int error = UpdateFile(name, [&](std::string& bytes, bool) {
        month = MonthFromBytes(bytes);
        // Summed in 64 bits, so 2147483647 + 1 is seen as too large and 0 - 1 as negative; either
        // leaves the file as it was, with DOS_OK returned and changed false.
        std::int64_t count = month.count[day - 1][category];
        count += delta;
        if (count < 0 || count > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        month.count[day - 1][category] = static_cast<std::int32_t>(count);
        bytes = MonthBytes(month);
        counted = true;
        return true;
    });
    // The caller's table is replaced only once the update has succeeded.
    if (error == DOS_OK) {
        *counts = month;
        *changed = counted;
    }
    return error;
}
