// The single-copy lock of the program entry under real races: many processes that try to take
// it at the same instant, and a holder that is killed in the middle of its run. A scripted run
// asks the scenario instead, and an unscripted one needs a display, so the race is run on the
// lock the entry uses, in processes of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "single_copy_lock.h"
#include "temporary_folder.h"
#include "test_env.h"

namespace {

using platform::entry::SingleCopyLock;

class FaultSingleCopyRace : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        directory_ = folder_.path().string();
        folder_.Point("XDG_RUNTIME_DIR");
    }

    tallimo::testing::TemporaryFolder folder_{"lock-race"};
    std::string directory_;
};

// One round: `copies` processes wait on a closed pipe, then all try to take the lock at once.
// A winner holds it a moment, so every other one finds it held. Returns how many won.
int Race(int copies) {
    int start[2];
    int results[2];
    if (pipe(start) != 0 || pipe(results) != 0) {
        ADD_FAILURE() << "no pipes";
        return -1;
    }
    std::vector<pid_t> children;
    for (int i = 0; i < copies; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            close(start[1]);
            close(results[0]);
            char go;
            if (read(start[0], &go, 1) != 0) {  // returns once the parent closes its end
                _exit(2);
            }
            SingleCopyLock lock;
            const char won = lock.Acquire("tallorep") ? 1 : 0;
            if (write(results[1], &won, 1) != 1) {
                _exit(2);
            }
            if (won) {
                usleep(50 * 1000);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(results[1]);
    close(start[1]);  // everyone goes
    int won = 0;
    char result;
    int answers = 0;
    while (read(results[0], &result, 1) == 1) {
        won += result;
        ++answers;
    }
    close(results[0]);
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(answers, copies);
    return won;
}

TEST_F(FaultSingleCopyRace, OfCopiesStartingAtOnceExactlyOneRuns) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(Race(8), 1);
    }
}

TEST_F(FaultSingleCopyRace, AKilledHolderLeavesTheLockFreeAtOnce) {
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(held[0]);
        SingleCopyLock lock;
        const char won = lock.Acquire("tallorep") ? 1 : 0;
        if (write(held[1], &won, 1) != 1) {
            _exit(2);
        }
        pause();  // until killed
        _exit(0);
    }
    close(held[1]);
    char won = 0;
    ASSERT_EQ(read(held[0], &won, 1), 1);
    close(held[0]);
    ASSERT_EQ(won, 1);

    SingleCopyLock second;
    EXPECT_FALSE(second.Acquire("tallorep")) << "a second copy while the first runs";
    kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(second.Acquire("tallorep")) << "the killed copy still holds the lock";
    // And the lock is this process's now: another copy is refused again.
    EXPECT_EQ(Race(4), 0);
}

}  // namespace
