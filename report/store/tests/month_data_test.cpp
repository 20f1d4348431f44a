/*
 * Checks the month file's name, the decoding of its bytes and what MonthData holds after a good,
 * short, missing or failed read. The tests write files into the fixture's scratch directory, load
 * them by bare name and compare the global table with the counts written. MonthData and
 * MonthDataOpens outlive a single test, so tests load their own starting state or measure a
 * difference.
 */
#include "store/month_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "store/report_request.h"
#include "testing/scratch_directory.h"
#include "testing/statistics_files.h"

namespace {

class StoreMonthData : public ::testing::Test {
  protected:
    ScratchDirectory directory;
};

// Every count of the month different, with the extremes of a signed 32-bit number among them.
MonthCounts DistinctCounts() {
    MonthCounts counts;
    for (int d = 0; d < 31; ++d) {
        for (int c = 0; c < 12; ++c) {
            // The index d * 12 + c runs from 0 to 371, so the values go from -5000000 to
            // 366001113, inside a 32-bit int, and none of them is zero.
            counts.count[d][c] = (d * 12 + c) * 1000003 - 5000000;
        }
    }
    counts.count[0][0] = INT32_MIN;
    counts.count[30][11] = INT32_MAX;
    counts.count[14][6] = -1;
    return counts;
}

// ASSERT_EQ returns from this helper only: the first mismatch ends the comparison, but the calling
// test goes on.
void ExpectMonthData(const MonthCounts& expected) {
    for (int d = 0; d < 31; ++d) {
        for (int c = 0; c < 12; ++c) {
            ASSERT_EQ(MonthData[d][c], expected.count[d][c]) << "day " << d + 1 << " cat " << c;
        }
    }
}

TEST_F(StoreMonthData, NamesTheFileOfTheSelectedSeriesAndMonth) {
    struct Case {
        int series, month, year;
        const char* name;
    } const cases[] = {
        {1, 3, 1994, "s0019403.dat"},   {900, 1, 2001, "s9000101.dat"},
        {7, 12, 2089, "s0078912.dat"},  {0, 10, 1990, "s0009010.dat"},
        {999, 2, 2000, "s9990002.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MonthDataFileName takes its digits from ReportRequest, so the series is selected first.
        SelectSeries(c.series);
        char name[MONTH_FILE_NAME_SIZE];
        MonthDataFileName(c.month, c.year, name);
        EXPECT_STREQ(name, c.name);
    }
}

TEST_F(StoreMonthData, ReadsEveryCountLittleEndian) {
    const MonthCounts counts = DistinctCounts();
    WriteMonthData(1, 3, 1994, counts);
    // Checked before loading, so that a wrongly sized file is not mistaken for a decoding error.
    ASSERT_EQ(ReadWholeFile("s0019403.dat").size(), 1488u);
    ASSERT_TRUE(LoadMonthData("s0019403.dat"));
    ExpectMonthData(counts);
}

TEST_F(StoreMonthData, FindsTheFileWhateverTheCaseOfItsName) {
    MonthCounts counts;
    counts.count[0][0] = 17;
    WriteWholeFile("S9009403.dat", MonthDataBytes(counts));
    ASSERT_TRUE(LoadMonthData("s9009403.dat"));
    EXPECT_EQ(MonthData[0][0], 17);
}

TEST_F(StoreMonthData, MissingFileLeavesMonthDataUnchanged) {
    const MonthCounts counts = DistinctCounts();
    WriteMonthData(1, 3, 1994, counts);
    ASSERT_TRUE(LoadMonthData("s0019403.dat"));
    EXPECT_FALSE(LoadMonthData("s0019404.dat"));
    ExpectMonthData(counts);
}

// A read that fails is no short file of zeros: the month counts as missing.
TEST_F(StoreMonthData, FileThatFailsToReadLeavesMonthDataUnchanged) {
    const MonthCounts counts = DistinctCounts();
    WriteMonthData(1, 3, 1994, counts);
    WriteMonthData(1, 4, 1994, MonthCounts{});
    ASSERT_TRUE(LoadMonthData("s0019403.dat"));
    // Armed only after March has loaded, so the fault strikes April's read. April holds zeros,
    // which would show in MonthData if the failed load had copied anything.
    platform::InjectFault("dos-read", 1);
    EXPECT_FALSE(LoadMonthData("s0019404.dat"));
    platform::ClearFaults();
    ExpectMonthData(counts);
}

TEST_F(StoreMonthData, ShortOrLongFileReplacesWhatItHolds) {
    const MonthCounts counts = DistinctCounts();
    const std::string whole = MonthDataBytes(counts);
    for (std::size_t size : {0u, 1u, 100u, 1487u, 1488u, 4000u}) {
        SCOPED_TRACE("file of " + std::to_string(size) + " bytes");
        std::string bytes = whole;
        bytes.resize(size, '\x7F');  // a longer file: bytes past 1488 are never read
        WriteWholeFile("s0019403.dat", bytes);

        WriteMonthData(1, 4, 1994, DistinctCounts());  // the month before leaves nothing behind
        ASSERT_TRUE(LoadMonthData("s0019404.dat"));
        ASSERT_TRUE(LoadMonthData("s0019403.dat"));

        // Bytes past the end of a short file are expected as zero. A size of 1487 cuts the top
        // byte of the last count, so INT32_MAX comes back as 0x00FFFFFF, 16777215.
        unsigned char expected[MONTH_DATA_BYTES] = {};
        std::memcpy(expected, whole.data(), std::min<std::size_t>(size, MONTH_DATA_BYTES));
        for (int i = 0; i < 372; ++i) {
            const unsigned char* p = expected + i * 4;
            auto value = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
            ASSERT_EQ(MonthData[i / 12][i % 12], value) << "count " << i;
        }
    }
}

TEST_F(StoreMonthData, ClearSetsEveryCountToZero) {
    WriteMonthData(1, 3, 1994, DistinctCounts());
    ASSERT_TRUE(LoadMonthData("s0019403.dat"));
    ClearMonthData();
    ExpectMonthData(MonthCounts{});
}

TEST_F(StoreMonthData, CountsEveryOpenAttempt) {
    WriteMonthData(1, 3, 1994, MonthCounts{});
    const long before = MonthDataOpens;
    LoadMonthData("s0019403.dat");
    // This file does not exist; the attempt still counts because the counter goes up before the
    // open.
    LoadMonthData("s0019404.dat");
    EXPECT_EQ(MonthDataOpens - before, 2);
}

}  // namespace
