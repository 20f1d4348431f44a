// Updates and reads raced by another process, and links planted on a side file's name.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/backend.h"
#include "platform/dos.h"
#include "store/file_update.h"
#include "store/month_file.h"
#include "store/series_file.h"
#include "store/settings_file.h"
#include "store_fixture.h"

using namespace platform;

namespace {

class TallyFileUpdatePosix : public StoreFixture {};

// The lock of a finished update stays on the file's new contents until its side file handle is
// closed; a read that meets it waits for that instead of taking the file for missing.
TEST_F(TallyFileUpdatePosix, WaitsForTheEndOfAnUpdateThatHasJustReplacedTheFile) {
    Write("s0019403.dat", "old month");
    int held = -1;
    ASSERT_EQ(DosCreateExclusive("s0019403.~da", &held), DOS_OK);
    UINT done = 0;
    ASSERT_EQ(DosWrite(held, "new month", 9, &done), DOS_OK);
    ASSERT_EQ(DosReplace("s0019403.~da", "s0019403.dat"), DOS_OK);

    const pid_t child = fork();
    if (child == 0) {
        // In another process, which must not keep the parent's open file (and so its lock)
        // alive: the held lock is met, and waited out.
        DosClose(held);
        std::string seen;
        const int error = UpdateFile("s0019403.dat", [&](std::string& bytes, bool) {
            seen = bytes;
            bytes += "!";
            return true;
        });
        _exit(error == DOS_OK && seen == "new month" ? 0 : 1);
    }
    usleep(100 * 1000);
    EXPECT_EQ(DosClose(held), DOS_OK);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Read("s0019403.dat"), "new month!");
}

// Anyone who can write a shared Tallimo directory can plant a link on a side file's name: the
// update removes the link, and the file it leads to stays as it was.
TEST_F(TallyFileUpdatePosix, ALinkPlantedOnTheSideFileLeavesItsTargetUntouched) {
    Write("mine.txt", "the user's own file");
    for (const char* name : {"s0019403.dat", "ser001.ini", "tallo.ini"}) {
        SCOPED_TRACE(name);
        std::filesystem::create_symlink(HostPath("mine.txt"), HostPath(SideFileName(name)));
        EXPECT_EQ(UpdateFile(name, SetTo("new contents")), DOS_OK);
        EXPECT_EQ(Read("mine.txt"), "the user's own file");
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(HostPath(name))));
        EXPECT_EQ(Read(name), "new contents");
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(HostPath(SideFileName(name)))));
    }
}

// The counting program's own readers meet another copy's save as the report program's do: the
// file is waited for, not taken for missing (which would start the default series, or show a
// month's counts as an error).
TEST_F(TallyFileUpdatePosix, ReadersWaitForAnotherCopysSave) {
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
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            // Another copy that has just put the file in place and still holds it.
            int held = -1;
            const std::string side = SideFileName(c.name);
            UINT done = 0;
            const bool holding = DosCreateExclusive(side.c_str(), &held) == DOS_OK &&
                                 DosWrite(held, c.bytes.data(), static_cast<UINT>(c.bytes.size()),
                                          &done) == DOS_OK &&
                                 DosReplace(side.c_str(), c.name) == DOS_OK;
            const char signal = holding ? 'y' : 'n';
            (void)!write(ready[1], &signal, 1);
            usleep(200 * 1000);
            _exit(DosClose(held) == DOS_OK ? 0 : 1);
        }
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        close(ready[0]);
        close(ready[1]);
        EXPECT_EQ(signal, 'y');
        EXPECT_TRUE(c.readsIt());
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

}  // namespace
