/*
 * Checks the generated sample statistics: the random draws, the counts made from them, the month
 * files that pack those counts, the definition file and the month file names. A draw advances the
 * state passed in, so equal start states give equal series and the order of calls decides every
 * value. The tests here draw from local states, which leaves the program-wide one untouched.
 */
#include "sample_series.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace install {
namespace {

// The three months' counts of a first installation, one line per month file.
std::vector<std::vector<int>> GoldenCounts() {
    std::ifstream in(TALLIMO_SOURCE_DIR "/install/tests/data/sample_counts.txt");
    std::vector<std::vector<int>> months;
    std::string line;
    // Each line becomes one month, even an empty one. A file that cannot be opened gives no
    // months, which the size check in the golden test catches.
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<int> counts;
        for (int count = 0; words >> count;) {
            counts.push_back(count);
        }
        months.push_back(counts);
    }
    return months;
}

std::int32_t CountAt(const std::array<unsigned char, kSampleMonthFileSize>& bytes, std::size_t i) {
    // Counts are stored low byte first, so 0E 01 00 00 reads as 14 + 256 = 270. The top byte is
    // widened to unsigned before the shift, since 128 or more shifted by 24 does not fit a signed
    // int.
    return static_cast<std::int32_t>(bytes[i * 4] | bytes[i * 4 + 1] << 8 | bytes[i * 4 + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[i * 4 + 3]) << 24);
}

TEST(InstallSampleSeries, GeneratorStartsAtStateOne) {
    std::uint32_t state = 1;
    EXPECT_EQ(NextSampleDraw(&state), 346);  // 22695478 >> 16
    EXPECT_EQ(state, 22695478u);
    EXPECT_EQ(sampleGeneratorState, 1u);  // the program-wide state before any series
}

TEST(InstallSampleSeries, MonthFilesHoldTheGoldenCountsInOrder) {
    const auto golden = GoldenCounts();
    ASSERT_EQ(golden.size(), 3u);
    std::uint32_t state = 1;
    for (std::size_t month = 0; month < 3; ++month) {
        SCOPED_TRACE(month);
        ASSERT_EQ(golden[month].size(), kSampleCountsPerMonth);
        // The state carries over from month to month; restarting it would repeat the first month's
        // counts.
        const auto bytes = NextSampleMonthBytes(&state);
        for (std::size_t i = 0; i < kSampleCountsPerMonth; ++i) {
            ASSERT_EQ(CountAt(bytes, i), golden[month][i]) << "count " << i;
            ASSERT_GE(CountAt(bytes, i), 0);
            ASSERT_LE(CountAt(bytes, i), 270);
        }
    }
}

TEST(InstallSampleSeries, CountsAbove270BecomeZero) {
    // Draw 32767 gives 299; find a state that yields a draw above 29491 (count > 270).
    std::uint32_t state = 1;
    int zeros = 0, high = 0;
    for (int i = 0; i < 10000; ++i) {
        // Drawing from a copy reveals the coming draw without using it up, so the count made from
        // the real state can be judged against it.
        std::uint32_t probe = state;
        const int draw = NextSampleDraw(&probe);
        const std::int32_t count = NextSampleCount(&state);
        EXPECT_EQ(state, probe);  // one draw per count
        // The division drops the fraction: a draw of 29600 gives 270 and stays out of this branch,
        // while 29601 gives 271 and enters it.
        if (draw * 300 / 32768 > 270) {
            ++high;
            EXPECT_EQ(count, 0);
        }
        zeros += count == 0;
    }
    EXPECT_GT(high, 0);
    // Of the 300 possible results, 271 to 299 become zero and 0 is zero already: 30 in 300, or
    // about 1000 of 10000.
    EXPECT_GT(zeros, 800);  // about one in ten
    EXPECT_LT(zeros, 1200);
}

TEST(InstallSampleSeries, DefinitionFileIs72Bytes) {
    const std::string bytes = SampleDefinitionBytes();
    ASSERT_EQ(bytes.size(), kSampleDefinitionSize);
    // The zero byte is appended separately because a string built from a plain literal ends at the
    // first zero. The sizes add up as 26 + 1 + 45 = 72.
    EXPECT_EQ(bytes, std::string("Sample Statistics Series\n\x05", 26) + std::string(1, '\0') +
                         "Orders\nAddOns\nReturns\nTechSup\nInquiry\n\n\n\n\n\n\n\n");
}

TEST(InstallSampleSeries, FileNamesOfTheThreeMonthsBefore) {
    struct Case {
        int month, year;
        const char* names[3];
    } cases[] = {
        {3, 1995, {"S9009502.dat", "S9009501.dat", "S9009412.dat"}},
        {1, 2000, {"S9009912.dat", "S9009911.dat", "S9009910.dat"}},
        {4, 2000, {"S9000003.dat", "S9000002.dat", "S9000001.dat"}},
        {11, 1999, {"S9009910.dat", "S9009909.dat", "S9009908.dat"}},
        {2, 2010, {"S9001001.dat", "S9000912.dat", "S9000911.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.year);
        for (int i = 1; i <= 3; ++i) {
            // Names carry a two-digit year, then the month: three months before March 1995 is
            // December 1994, hence 9412.
            EXPECT_EQ(SampleMonthFileName(MonthBefore(c.month, c.year, i)), c.names[i - 1]);
        }
    }
}

}  // namespace
}  // namespace install
