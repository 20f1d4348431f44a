// The counting program's files raced by other copies of it in processes of their own (the test
// program in child roles): updates, reads and counts into one month file at once.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "child_process.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "store/file_update.h"
#include "store/month_file.h"
#include "store/series_file.h"
#include "store/settings_file.h"
#include "store_fixture.h"

using namespace platform;
using tallimo::testing::BytesOfHexArgument;
using tallimo::testing::ChildProcess;
using tallimo::testing::ChildSays;
using tallimo::testing::HexArgument;
using tallimo::testing::UseAsDriveC;

namespace {

// On the drive rooted at arguments[0]: adds "!" to s0019403.dat through an update, which must
// find "new month" there.
TALLIMO_CHILD_ROLE(UpdatesTheMonth) {
    if (!UseAsDriveC(arguments.at(0))) {
        return 2;
    }
    ChildSays("updating");
    std::string seen;
    const int error = UpdateFile("s0019403.dat", [&](std::string& bytes, bool) {
        seen = bytes;
        bytes += "!";
        return true;
    });
    return error == DOS_OK && seen == "new month" ? 0 : 1;
}

// Another copy that has just put arguments[1] in place with the bytes arguments[2] (in hex) and
// still holds it for a moment, on the drive rooted at arguments[0].
TALLIMO_CHILD_ROLE(SavesAndHoldsAMoment) {
    if (!UseAsDriveC(arguments.at(0))) {
        return 2;
    }
    const std::string name = arguments.at(1);
    const std::string bytes = BytesOfHexArgument(arguments.at(2));
    int held = -1;
    const std::string side = SideFileName(name);
    UINT done = 0;
    const bool holding =
        DosCreateExclusive(side.c_str(), &held) == DOS_OK &&
        DosWrite(held, bytes.data(), static_cast<UINT>(bytes.size()), &done) == DOS_OK &&
        DosReplace(side.c_str(), name.c_str()) == DOS_OK;
    if (!holding) {
        return 3;
    }
    ChildSays("holding");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return DosClose(held) == DOS_OK ? 0 : 1;
}

// Counts arguments[1] presses into s0019404.dat on the drive rooted at arguments[0]; how many
// were not saved.
TALLIMO_CHILD_ROLE(CountsIntoTheMonth) {
    if (!UseAsDriveC(arguments.at(0))) {
        return 100;
    }
    int failed = 0;
    for (int i = 0; i < std::atoi(arguments.at(1).c_str()); ++i) {
        MonthCounts counts;
        bool changed = false;
        if (AddToCount("s0019404.dat", 9, 4, 1, &counts, &changed) != DOS_OK || !changed) {
            ++failed;
        }
    }
    return failed;
}

class TallyStoreProcesses : public StoreFixture {};

// The lock of a finished update stays on the file's new contents until its side file handle is
// closed; a read that meets it waits for that instead of taking the file for missing.
TEST_F(TallyStoreProcesses, WaitsForTheEndOfAnUpdateThatHasJustReplacedTheFile) {
    Write("s0019403.dat", "old month");
    int held = -1;
    ASSERT_EQ(DosCreateExclusive("s0019403.~da", &held), DOS_OK);
    UINT done = 0;
    ASSERT_EQ(DosWrite(held, "new month", 9, &done), DOS_OK);
    ASSERT_EQ(DosReplace("s0019403.~da", "s0019403.dat"), DOS_OK);

    // In another process the held lock is met, and waited out.
    ChildProcess child("UpdatesTheMonth", {root_.string()});
    ASSERT_TRUE(child.WaitFor("updating")) << child.failure();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(DosClose(held), DOS_OK);
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(Read("s0019403.dat"), "new month!");
}

// The counting program's own readers meet another copy's save as the report program's do: the
// file is waited for, not taken for missing (which would start the default series, or show a
// month's counts as an error).
TEST_F(TallyStoreProcesses, ReadersWaitForAnotherCopysSave) {
    const struct {
        const char* name;
        std::string bytes;
        std::function<bool()> readsIt;
    } cases[] = {
        {"s0019403.dat", Count32(7),
         [] {
             MonthCounts counts;
             return ReadMonthFile("s0019403.dat", &counts) == DOS_OK && counts.count[0][0] == 7;
         }},
        {"tallo.ini", Words({0, 0, 5}),
         [] {
             TalloSettings settings;
             return ReadSettingsFile(&settings) == DOS_OK && settings.currentSeries == 5;
         }},
        {"ser001.ini", "Front Desk\n" + Words({1}) + "Calls\n",
         [] {
             SeriesDefinition definition;
             return ReadSeriesFile(1, &definition) && definition.captions[0] == "Calls";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess copy("SavesAndHoldsAMoment", {root_.string(), c.name, HexArgument(c.bytes)});
        EXPECT_TRUE(copy.WaitFor("holding")) << copy.failure();
        EXPECT_TRUE(c.readsIt());
        EXPECT_EQ(copy.Wait(), 0);
    }
}

// Two copies counting into the same month at the same time, each in its own process: every
// count that either of them reports as saved is in the file, and none is lost.
TEST_F(TallyStoreProcesses, TwoCopiesCountingAtOnceLoseNoCount) {
    constexpr int kPresses = 60;
    ChildProcess first("CountsIntoTheMonth", {root_.string(), std::to_string(kPresses)});
    ChildProcess second("CountsIntoTheMonth", {root_.string(), std::to_string(kPresses)});
    int failed = 0;
    for (ChildProcess* copy : {&first, &second}) {
        const int status = copy->Wait();
        ASSERT_GE(status, 0) << copy->failure();
        failed += status;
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
