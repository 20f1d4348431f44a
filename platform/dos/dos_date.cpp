#include "dos_date.h"

#include <algorithm>

#include "host_files.h"
#include "platform/dos.h"

namespace platform::dos {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;  // the 7 bits of the year field

WORD PackDate(int year, int month, int day) {
    return static_cast<WORD>(((year - kFirstYear) << 9) | (month << 5) | day);
}

WORD PackTime(int hour, int minute, int second) {
    return static_cast<WORD>((hour << 11) | (minute << 5) | (second / 2));
}

}  // namespace

DosStamp StampFromUnix(std::time_t seconds) {
    std::tm local{};
    if (!HostLocalTime(seconds, &local)) {
        return {PackDate(kFirstYear, 1, 1), 0};
    }
    const int year = local.tm_year + 1900;
    if (year < kFirstYear) {
        return {PackDate(kFirstYear, 1, 1), PackTime(0, 0, 0)};
    }
    if (year > kLastYear) {
        return {PackDate(kLastYear, 12, 31), PackTime(23, 59, 58)};
    }
    // A leap second (tm_sec 60) is shown as the last even second of its minute.
    return {PackDate(year, local.tm_mon + 1, local.tm_mday),
            PackTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59))};
}

std::optional<std::time_t> UnixFromStamp(WORD date, WORD time) {
    const int year = kFirstYear + (date >> 9);
    const int month = (date >> 5) & 0x0F;
    const int day = date & 0x1F;
    const int hour = time >> 11;
    const int minute = (time >> 5) & 0x3F;
    const int second = (time & 0x1F) * 2;
    if (day < 1 || day > DosDaysInMonth(month, year) || hour > 23 || minute > 59 || second > 58) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return seconds;
}

}  // namespace platform::dos

namespace platform {

// Out-of-range fields are brought into range: month to 1..12, day to the month's days; then a
// date before 1980-01-01 becomes 1980-01-01 and one after 2107-12-31 becomes 2107-12-31, the
// ends of what the packed word holds.
WORD PackDosDate(int year, int month, int day) {
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DosDaysInMonth(month, year));
    if (year < dos::kFirstYear) {
        return dos::PackDate(dos::kFirstYear, 1, 1);
    }
    if (year > dos::kLastYear) {
        return dos::PackDate(dos::kLastYear, 12, 31);
    }
    return dos::PackDate(year, month, day);
}

// Fields are clamped to 0..23 and 0..59; the seconds keep two-second steps (an odd second is
// rounded down).
WORD PackDosTime(int hour, int minute, int second) {
    return dos::PackTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59),
                         std::clamp(second, 0, 59));
}

}  // namespace platform
