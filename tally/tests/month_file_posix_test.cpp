// Two processes counting into one month file at once.
#include <sys/wait.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/dos.h"
#include "store/month_file.h"
#include "store_fixture.h"

using namespace platform;

namespace {

class TallyMonthFilePosix : public StoreFixture {};

// Two copies counting into the same month at the same time, each in its own process: every
// count that either of them reports as saved is in the file, and none is lost.
TEST_F(TallyMonthFilePosix, TwoCopiesCountingAtOnceLoseNoCount) {
    constexpr int kPresses = 60;
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < kPresses; ++i) {
                MonthCounts counts;
                bool changed = false;
                if (AddToCount("s0019404.dat", 9, 4, 1, &counts, &changed) != DOS_OK || !changed) {
                    ++failed;
                }
            }
            _exit(failed);
        }
    }
    int failed = 0;
    for (pid_t child : children) {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        failed += WEXITSTATUS(status);
    }
    // A copy that waited too long for the other (on a machine busy with much else) says so;
    // what matters is that no count it did save was lost.
    EXPECT_LT(failed, kPresses);
    MonthCounts counts;
    ASSERT_EQ(ReadMonthFile("s0019404.dat", &counts), DOS_OK);
    EXPECT_EQ(counts.count[8][4], 2 * kPresses - failed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"s0019404.dat"}));
}

}  // namespace
