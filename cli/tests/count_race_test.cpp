// Several copies of `tallimo count` counting into the same month at once lose no count: each
// update of the file is made under the counting program's lock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "tallimo_run.h"
#include "testing/statistics_files.h"

namespace {

// Together the copies make 4 * 500 = 2000 counts, each a run of its own.
constexpr int kCounters = 4;
constexpr int kCountsEach = 500;

// Each day takes 48 bytes, 12 counts of 4 bytes: day 10, category 1 is at 9 * 48 + 4 = 436. memcpy
// is used because the bytes of a string need not be aligned for an int32.
std::int32_t CountIn(const std::string& month, int day, int category) {
    std::int32_t count = 0;
    std::memcpy(&count, month.data() + (day - 1) * 48 + category * 4, 4);
    return count;
}

TEST(CountRace, FourCopiesCountingAtOnceLoseNoCount) {
    TemporaryFolder folder;
    folder.Write(SeriesDefinitionName(5), WrittenSeriesDefinition("Entrance", {"Door", "Desk"}));
    MonthCounts start;
    // Index 9 is the 10th, the day counted into; starting from 100 shows that the counts add to
    // what is there.
    start.count[9][0] = 100;
    folder.Write(MonthDataName(5, 6, 2024), MonthDataBytes(start));

    std::vector<pid_t> counters;
    for (int i = 0; i < kCounters; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // A failed expectation in the child would not reach the parent's test result, so the child
        // reports through its exit status and a file.
        if (child == 0) {
            int failures = 0;
            for (int n = 0; n < kCountsEach; ++n) {
                const TallimoRun run = RunTallimo(
                    {"count", "--series", "5", "--category", "Door", "--date", "2024-06-10"},
                    folder.path());
                // Only the first failure of each counter is kept; failures grows only when a run
                // fails.
                if (run.status != 0 && failures++ == 0) {
                    folder.Write("failure" + std::to_string(i) + ".txt", run.err);
                }
            }
            // _exit ends the child here, so it does not go on into the parent's part of the test
            // or remove the shared folder.
            _exit(failures == 0 ? 0 : 1);
        }
        counters.push_back(child);
    }
    for (pid_t child : counters) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a count failed";
    }
    for (int i = 0; i < kCounters; ++i) {
        // A counter without failures writes no file, so this relies on Read giving "" for a
        // missing one.
        const std::string failure = folder.Read("failure" + std::to_string(i) + ".txt");
        EXPECT_EQ(failure, "") << "counter " << i;
    }
    const std::string month = folder.Read(MonthDataName(5, 6, 2024));
    ASSERT_EQ(month.size(), 1488u);
    // 100 + 4 * 500 = 2100; a lost update would leave less.
    EXPECT_EQ(CountIn(month, 10, 0), 100 + kCounters * kCountsEach);
    EXPECT_EQ(CountIn(month, 10, 1), 0);
}

}  // namespace
