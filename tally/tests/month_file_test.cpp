// The month data file: its name, its bytes, and counting into it.
#include "store/month_file.h"

#include <limits>

#include "platform/backend.h"
#include "platform/dos.h"
#include "store_fixture.h"

using namespace platform;

namespace {

// Checks the month file from its bytes up to the calls that change it on disk. The tests build the
// expected bytes with MonthWith, put them in the fixture's directory and compare both the
// resulting file and the MonthCounts handed back. Days are passed from 1 but stored from 0, so day
// 30 is count[29], while categories count from 0 in both places.
class TallyMonthFile : public StoreFixture {};

// The bytes of a month with the given counts, zero elsewhere.
std::string MonthWith(std::initializer_list<std::tuple<int, int, std::int32_t>> counts) {
    // A day takes 48 bytes, twelve counts of four bytes each, so day 2, category 11 starts at 1 *
    // 48 + 11 * 4 = 92 and ends that day's record.
    std::string bytes(kMonthFileSize, '\0');
    for (const auto& [day, category, count] : counts) {
        bytes.replace(static_cast<std::size_t>((day - 1) * 48 + category * 4), 4, Count32(count));
    }
    return bytes;
}

TEST_F(TallyMonthFile, Names) {
    struct Case {
        int series, month, year;
        const char* name;
    };
    // The name holds three digits of series, then two of the year, then two of the month, so year
    // and month stand in the opposite order to the arguments: 12, 1, 2000 gives s012, 00, 01. Only
    // the last two digits of the year are kept.
    const Case cases[] = {
        {1, 3, 1994, "s0019403.dat"},    {900, 1, 2001, "s9000101.dat"},
        {0, 12, 1999, "s0009912.dat"},   {12, 1, 2000, "s0120001.dat"},
        {999, 10, 2089, "s9998910.dat"}, {5, 6, 1990, "s0059006.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthFileName(c.series, c.month, c.year), c.name);
    }
}

TEST_F(TallyMonthFile, BytesAreDayRecordsOfTwelveLittleEndianCounts) {
    MonthCounts counts;
    counts.count[0][0] = 1;
    counts.count[1][11] = 0x01020304;
    counts.count[30][5] = -2;
    const std::string bytes = MonthBytes(counts);
    EXPECT_EQ(bytes, MonthWith({{1, 0, 1}, {2, 11, 0x01020304}, {31, 5, -2}}));
    // Spelled out byte by byte, so the order, low byte first, is checked without the helper that
    // built the other expectation.
    EXPECT_EQ(bytes.substr(2 * 48 - 4, 4), std::string("\x04\x03\x02\x01", 4));

    const MonthCounts back = MonthFromBytes(bytes);
    EXPECT_EQ(back.count[1][11], 0x01020304);
    EXPECT_EQ(back.count[30][5], -2);
}

TEST_F(TallyMonthFile, AShortFileGivesZeroForWhatItLacks) {
    const std::string full = MonthWith({{1, 0, 7}, {1, 1, 0x0102}, {31, 11, 9}});
    // Five bytes hold the whole first count, 7, and only the low byte of 0x0102, which reads as 2
    // with the absent bytes taken as zero.
    const MonthCounts shortened = MonthFromBytes(full.substr(0, 5));  // one count and a quarter
    EXPECT_EQ(shortened.count[0][0], 7);
    // The report program reads the byte that is there, and so does the counting program.
    EXPECT_EQ(shortened.count[0][1], 2);
    EXPECT_EQ(shortened.count[0][2], 0);
    EXPECT_EQ(shortened.count[30][11], 0);
    const MonthCounts longer = MonthFromBytes(full + "trailing");
    EXPECT_EQ(longer.count[30][11], 9);
}

TEST_F(TallyMonthFile, ReadingTellsAMissingMonthApart) {
    MonthCounts counts;
    EXPECT_EQ(ReadMonthFile("s0019403.dat", &counts), ERROR_FILE_NOT_FOUND);
    // Stored in capitals and read by the small-letter name, so the lookup must ignore case.
    Write("S0019403.DAT", MonthWith({{3, 2, 5}}));
    ASSERT_EQ(ReadMonthFile("s0019403.dat", &counts), DOS_OK);
    EXPECT_EQ(counts.count[2][2], 5);
}

TEST_F(TallyMonthFile, CountingMakesTheMonthsFileWithItsFirstCount) {
    MonthCounts counts;
    bool changed = false;
    ASSERT_EQ(AddToCount("s0019404.dat", 2, 3, 1, &counts, &changed), DOS_OK);
    EXPECT_TRUE(changed);
    EXPECT_EQ(counts.count[1][3], 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"s0019404.dat"}));
    EXPECT_EQ(Read("s0019404.dat"), MonthWith({{2, 3, 1}}));
}

// Every other count stays as it was, also those of days the month does not have and of
// categories the series does not use; the file keeps its stored name.
TEST_F(TallyMonthFile, CountingChangesOnlyItsOwnCount) {
    std::string before = MonthWith({{1, 0, 4}, {31, 11, 270}, {30, 5, 12}});
    Write("S9009404.dat", before);
    MonthCounts counts;
    bool changed = false;
    ASSERT_EQ(AddToCount("s9009404.dat", 30, 5, 1, &counts, &changed), DOS_OK);
    EXPECT_EQ(Names(), (std::vector<std::string>{"S9009404.dat"}));
    EXPECT_EQ(Read("S9009404.dat"), MonthWith({{1, 0, 4}, {31, 11, 270}, {30, 5, 13}}));
    ASSERT_EQ(AddToCount("s9009404.dat", 30, 5, -1, &counts, &changed), DOS_OK);
    EXPECT_EQ(Read("S9009404.dat"), before);
}

TEST_F(TallyMonthFile, ACountStaysWithinItsRange) {
    const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    const std::string before = MonthWith({{1, 1, largest}});
    Write("s0019404.dat", before);
    struct Case {
        int category, delta;
    };
    // Category 0 stands at zero and category 1 at the largest value, so each delta would leave the
    // range. Such a press is no error: the call returns DOS_OK, clears changed and still hands
    // back the file's counts.
    for (const Case c : {Case{0, -1}, Case{1, 1}}) {
        MonthCounts counts;
        bool changed = true;
        ASSERT_EQ(AddToCount("s0019404.dat", 1, c.category, c.delta, &counts, &changed), DOS_OK);
        EXPECT_FALSE(changed);
        EXPECT_EQ(counts.count[0][1], largest);
        EXPECT_EQ(Read("s0019404.dat"), before);
    }
    MonthCounts counts;
    bool changed = true;
    // Day 32 and category 12 are the first values past the end, and these are refused with an
    // error, unlike a count at its limit.
    EXPECT_EQ(AddToCount("s0019404.dat", 32, 0, 1, &counts, &changed), ERROR_INVALID_DATA);
    EXPECT_EQ(AddToCount("s0019404.dat", 1, 12, 1, &counts, &changed), ERROR_INVALID_DATA);
    EXPECT_FALSE(changed);
}

TEST_F(TallyMonthFile, AFailedCountChangesNeitherTheFileNorTheCountsShown) {
    const std::string before = MonthWith({{5, 0, 10}});
    Write("s0019404.dat", before);
    MonthCounts shown = MonthFromBytes(before);
    for (const char* fault :
         {"dos-create", "dos-open", "dos-read", "dos-write", "dos-commit", "dos-replace"}) {
        SCOPED_TRACE(fault);
        InjectFault(fault, 1);
        // Starts as true so that the check below proves the failing call itself cleared it.
        bool changed = true;
        EXPECT_NE(AddToCount("s0019404.dat", 5, 0, 1, &shown, &changed), DOS_OK);
        EXPECT_FALSE(changed);
        EXPECT_EQ(shown.count[4][0], 10);
        EXPECT_EQ(Read("s0019404.dat"), before);
        ClearFaults();
    }
}

TEST_F(TallyMonthFile, CreatingGivesAMissingMonthItsFileOnly) {
    MonthCounts counts;
    // A leftover value, to show that the counts are overwritten with the new file's zeros.
    counts.count[0][0] = 99;
    ASSERT_EQ(CreateMonthFile("s0019405.dat", &counts), DOS_OK);
    EXPECT_EQ(counts.count[0][0], 0);
    EXPECT_EQ(Read("s0019405.dat"), std::string(kMonthFileSize, '\0'));

    const std::string existing = MonthWith({{2, 2, 2}});
    Write("S0019406.DAT", existing);
    ASSERT_EQ(CreateMonthFile("s0019406.dat", &counts), DOS_OK);
    EXPECT_EQ(counts.count[1][2], 2);
    EXPECT_EQ(Read("S0019406.DAT"), existing);
    // Capital S sorts before small s, so the file made second is listed first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"S0019406.DAT", "s0019405.dat"}));
}

}  // namespace
