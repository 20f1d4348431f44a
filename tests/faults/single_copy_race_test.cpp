// The single-copy lock of the program entry under real races: many processes that try to take
// it at the same instant, and a holder that is killed in the middle of its run. A scripted run
// asks the scenario instead, and an unscripted one needs a display, so the race is run on the
// lock the entry uses, in processes of the test's own (the test program in child roles).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "single_copy_lock.h"
#include "temporary_folder.h"
#include "test_env.h"

namespace {

using platform::entry::SingleCopyLock;
using tallimo::testing::ChildProcess;
using tallimo::testing::ChildSays;

// Waits (a guard against a lost test, not a measure of speed) until `path` exists.
bool Appears(const std::string& path) {
    for (int i = 0; i < 60000 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::filesystem::exists(path);
}

// Takes the lock of program arguments[0] once the file arguments[1] appears and says whether it
// won; a winner holds it until the file arguments[2] appears, so that every other copy meets it
// held.
TALLIMO_CHILD_ROLE(TakesTheLockAtTheSignal) {
    ChildSays("waiting");
    if (!Appears(arguments.at(1))) {
        return 2;
    }
    SingleCopyLock lock;
    const bool won = lock.Acquire(arguments[0]);
    ChildSays(won ? "won" : "lost");
    return won && !Appears(arguments.at(2)) ? 2 : 0;
}

// Takes the lock of program arguments[0], says whether it won, and holds it until killed.
TALLIMO_CHILD_ROLE(HoldsTheLock) {
    SingleCopyLock lock;
    ChildSays(lock.Acquire(arguments.at(0)) ? "won" : "lost");
    tallimo::testing::ChildWaitsForRelease();
    return 0;
}

class FaultSingleCopyRace : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        directory_ = folder_.path().string();
        folder_.Point("XDG_RUNTIME_DIR");
    }

    // One round: `copies` processes wait for the signal, then all try to take the lock at once.
    // Returns how many won.
    int Race(int copies) {
        const std::string go = directory_ + "/go-" + std::to_string(round_);
        const std::string done = directory_ + "/done-" + std::to_string(round_);
        ++round_;
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (int i = 0; i < copies; ++i) {
            children.push_back(std::make_unique<ChildProcess>(
                "TakesTheLockAtTheSignal", std::vector<std::string>{program_, go, done}));
            EXPECT_TRUE(children.back()->WaitFor("waiting")) << children.back()->failure();
        }
        std::ofstream(go) << "go";
        int won = 0;
        int answers = 0;
        for (const auto& child : children) {
            const std::optional<std::string> answer = child->NextLine();
            won += answer == "won" ? 1 : 0;
            answers += answer == "won" || answer == "lost" ? 1 : 0;
        }
        std::ofstream(done) << "done";
        for (const auto& child : children) {
            EXPECT_EQ(child->Wait(), 0);
        }
        EXPECT_EQ(answers, copies);
        return won;
    }

    tallimo::testing::TemporaryFolder folder_{"lock-race"};
    std::string directory_;
    // A name of this test's own: on Windows the lock is named for the session, not the directory.
    const std::string program_ =
        "race-" + std::filesystem::path(folder_.path()).filename().string();
    int round_ = 0;
};

TEST_F(FaultSingleCopyRace, OfCopiesStartingAtOnceExactlyOneRuns) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(Race(8), 1);
    }
}

TEST_F(FaultSingleCopyRace, AKilledHolderLeavesTheLockFreeAtOnce) {
    ChildProcess holder("HoldsTheLock", {program_});
    ASSERT_EQ(holder.NextLine(), "won") << holder.failure();

    SingleCopyLock second;
    EXPECT_FALSE(second.Acquire(program_)) << "a second copy while the first runs";
    holder.Kill();
    EXPECT_EQ(holder.Wait(), tallimo::testing::kChildKilled);
    EXPECT_TRUE(second.Acquire(program_)) << "the killed copy still holds the lock";
    // And the lock is this process's now: another copy is refused again.
    EXPECT_EQ(Race(4), 0);
}

}  // namespace
