/*
 * Checks how dates and times are packed into 16-bit DOS words, how these convert to and from Unix
 * seconds, and how they reach files through open handles. Packing pulls fields that are out of
 * range to the nearest value that fits, while unpacking refuses impossible fields. DOS stamps hold
 * local time, so expected seconds come from LocalSeconds and the tests hold in any time zone.
 */
#include "dos_date.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "dos_fixture.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

// mktime counts years from 1900 and months from 0, so March 1994 is passed as 94 and 2.
std::time_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime find out whether summer time applies on that date; a fixed 0 would shift
    // summer dates by an hour in zones that use it.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(DosDate, DaysInMonthFollowTheGregorianCalendar) {
    struct Case {
        int month, year, days;
    };
    // 1900 and 2100 divide by 100 but not by 400, so February has 28 days; 2000 divides by 400 and
    // has 29. Months 0 and 13 give 0 days.
    const Case cases[] = {
        {1, 1994, 31}, {4, 1994, 30}, {2, 1994, 28},  {2, 1996, 29}, {2, 1900, 28},
        {2, 2000, 29}, {2, 2100, 28}, {12, 2107, 31}, {0, 1994, 0},  {13, 1994, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
        EXPECT_EQ(DosDaysInMonth(c.month, c.year), c.days);
    }
}

TEST(DosDate, PacksTheFields) {
    // The year from 1980 sits above bit 9, the month above bit 5 and the day below: 13 * 512 + 11
    // * 32 + 23 = 7031 = 0x1B77.
    EXPECT_EQ(PackDosDate(1993, 11, 23), 0x1B77);  // the library age rule's boundary
    EXPECT_EQ(PackDosDate(1980, 1, 1), 0x0021);
    EXPECT_EQ(PackDosDate(2107, 12, 31), 0xFF9F);
    // Hours sit above bit 11, minutes above bit 5, and seconds are halved: 23 * 2048 + 59 * 32 +
    // 29 = 0xBF7D.
    EXPECT_EQ(PackDosTime(23, 59, 58), 0xBF7D);
    EXPECT_EQ(PackDosTime(12, 30, 31), PackDosTime(12, 30, 30));  // two-second steps
}

TEST(DosDate, ClampsWhatThePackedWordCannotHold) {
    struct Case {
        int year, month, day;
        WORD expected;
    };
    // A year out of range replaces the whole date: 1979-12-31 becomes 1980-01-01, not 1980-12-31.
    // Otherwise month and day are clamped separately, the day to the length of that month in that
    // year.
    const Case cases[] = {
        {1979, 12, 31, PackDosDate(1980, 1, 1)}, {1900, 6, 15, PackDosDate(1980, 1, 1)},
        {2108, 1, 1, PackDosDate(2107, 12, 31)}, {3000, 6, 15, PackDosDate(2107, 12, 31)},
        {1996, 13, 5, PackDosDate(1996, 12, 5)}, {1996, 2, 30, PackDosDate(1996, 2, 29)},
        {1995, 2, 30, PackDosDate(1995, 2, 28)}, {1996, 0, 0, PackDosDate(1996, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        EXPECT_EQ(PackDosDate(c.year, c.month, c.day), c.expected);
    }
    EXPECT_EQ(PackDosTime(25, 61, 75), PackDosTime(23, 59, 59));
    EXPECT_EQ(PackDosTime(-1, -1, -1), 0);
}

TEST(DosDate, SecondsRoundTrip) {
    // The second is even because a stamp keeps two-second steps; an odd one would not come back
    // equal.
    const std::time_t noon = LocalSeconds(1994, 3, 10, 12, 15, 30);
    const dos::DosStamp stamp = dos::StampFromUnix(noon);
    EXPECT_EQ(stamp.date, PackDosDate(1994, 3, 10));
    EXPECT_EQ(stamp.time, PackDosTime(12, 15, 30));
    EXPECT_EQ(dos::UnixFromStamp(stamp.date, stamp.time), noon);
}

TEST(DosDate, FileTimesOutsideTheRangeAreClamped) {
    EXPECT_EQ(dos::StampFromUnix(LocalSeconds(1975, 5, 5, 10, 0, 0)).date, PackDosDate(1980, 1, 1));
    // The time is clamped together with the date: 10:00 in 1975 becomes midnight, the first moment
    // a stamp can hold.
    EXPECT_EQ(dos::StampFromUnix(LocalSeconds(1975, 5, 5, 10, 0, 0)).time, 0);
    const dos::DosStamp late = dos::StampFromUnix(LocalSeconds(2200, 1, 1, 12, 0, 0));
    EXPECT_EQ(late.date, PackDosDate(2107, 12, 31));
    EXPECT_EQ(late.time, PackDosTime(23, 59, 58));
}

TEST(DosDate, ImpossibleFieldsAreRefused) {
    const WORD noon = PackDosTime(12, 0, 0);
    // The bad fields are built with shifts or literals, since the packing functions would clamp
    // them into valid ones.
    EXPECT_FALSE(dos::UnixFromStamp(0x0020, noon));                       // day 0
    EXPECT_FALSE(dos::UnixFromStamp((16 << 9) | (13 << 5) | 1, noon));    // month 13
    EXPECT_FALSE(dos::UnixFromStamp((15 << 9) | (2 << 5) | 30, noon));    // 1995-02-30
    EXPECT_FALSE(dos::UnixFromStamp(PackDosDate(1995, 1, 1), 24 << 11));  // hour 24
    EXPECT_FALSE(dos::UnixFromStamp(PackDosDate(1995, 1, 1), 30));        // 60 seconds
    EXPECT_TRUE(dos::UnixFromStamp((16 << 9) | (2 << 5) | 29, noon));     // 1996-02-29
}

class DosFileTime : public DosFixture {};

TEST_F(DosFileTime, SetOnOneFileReadOnAnother) {
    Write("SOURCE.DLL", "bytes");
    int handle = -1;
    ASSERT_EQ(DosOpen("source.dll", OpenAccess::ReadWrite, OpenShare::DenyNone, &handle), DOS_OK);
    const WORD date = PackDosDate(1993, 11, 22), time = PackDosTime(23, 59, 58);
    ASSERT_EQ(DosSetFileTime(handle, date, time), DOS_OK);
    // A write after the time was set does not move it: the time is applied again at close.
    UINT done = 0;
    ASSERT_EQ(DosWrite(handle, "more", 4, &done), DOS_OK);
    ASSERT_EQ(DosClose(handle), DOS_OK);

    ASSERT_EQ(DosOpen("SOURCE.DLL", OpenAccess::Read, OpenShare::Compatible, &handle), DOS_OK);
    WORD gotDate = 0, gotTime = 0;
    EXPECT_EQ(DosGetFileTime(handle, &gotDate, &gotTime), DOS_OK);
    EXPECT_EQ(gotDate, date);
    EXPECT_EQ(gotTime, time);
    // A zero date word has month 0 and day 0, so it is refused and not clamped.
    EXPECT_EQ(DosSetFileTime(handle, 0, 0), ERROR_INVALID_DATA);
    EXPECT_EQ(DosClose(handle), DOS_OK);
}

TEST_F(DosFileTime, FilesFromBefore1980AndAfter2107) {
    struct Case {
        std::time_t seconds;
        WORD date, time;
    };
    // January 2 rather than January 1 keeps the seconds positive even in zones far ahead of UTC.
    const Case cases[] = {
        {LocalSeconds(1970, 1, 2, 0, 0, 0), PackDosDate(1980, 1, 1), PackDosTime(0, 0, 0)},
        {LocalSeconds(2150, 7, 1, 12, 0, 0), PackDosDate(2107, 12, 31), PackDosTime(23, 59, 58)},
    };
    for (const Case& c : cases) {
        Write("OLD.TXT", "x");
        // Must follow Write, which would set the time to now. from_sys is needed because the file
        // clock may count from another epoch than the system clock.
        std::filesystem::last_write_time(
            HostPath("OLD.TXT"),
            std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(c.seconds)));
        int handle = -1;
        ASSERT_EQ(DosOpen("old.txt", OpenAccess::Read, OpenShare::Compatible, &handle), DOS_OK);
        WORD date = 0, time = 0;
        EXPECT_EQ(DosGetFileTime(handle, &date, &time), DOS_OK);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
        DosClose(handle);
    }
}

TEST_F(DosFileTime, InjectedFailure) {
    Write("A.TXT", "x");
    int handle = -1;
    ASSERT_EQ(DosOpen("A.TXT", OpenAccess::Read, OpenShare::Compatible, &handle), DOS_OK);
    // The injected fault is spent by the first call, so the second one succeeds on the same
    // handle.
    InjectFault("dos-settime", 1);
    EXPECT_EQ(DosSetFileTime(handle, PackDosDate(1994, 1, 1), 0), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosSetFileTime(handle, PackDosDate(1994, 1, 1), 0), DOS_OK);
    DosClose(handle);
}

}  // namespace
}  // namespace platform::testing
