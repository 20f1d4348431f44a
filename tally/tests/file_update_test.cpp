// The safe update of a file: a side file held exclusively, committed, renamed over the file.
#include "store/file_update.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/backend.h"
#include "platform/dos.h"
#include "store/month_file.h"
#include "store/series_file.h"
#include "store/settings_file.h"
#include "store_fixture.h"

using namespace platform;

namespace {

class TallyFileUpdate : public StoreFixture {};

FileChange SetTo(const std::string& contents) {
    return [contents](std::string& bytes, bool) {
        bytes = contents;
        return true;
    };
}

TEST_F(TallyFileUpdate, SideFileNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"s0019403.dat", "s0019403.~da"},
        {"ser001.ini", "ser001.~in"},
        {"tallo.ini", "tallo.~in"},
        {"a.b", "a.~b"},
        {"noext", "noext.~"},
    };
    for (const auto& [name, side] : cases) {
        EXPECT_EQ(SideFileName(name), side) << name;
    }
}

TEST_F(TallyFileUpdate, ChangesTheFileAndLeavesNoSideFile) {
    Write("S9009403.dat", "old");
    bool sawExisting = false;
    std::string seen;
    ASSERT_EQ(UpdateFile("s9009403.dat",
                         [&](std::string& bytes, bool exists) {
                             sawExisting = exists;
                             seen = bytes;
                             bytes += " and new";
                             return true;
                         }),
              DOS_OK);
    EXPECT_TRUE(sawExisting);
    EXPECT_EQ(seen, "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"S9009403.dat"}));  // the name as stored
    EXPECT_EQ(Read("S9009403.dat"), "old and new");
}

TEST_F(TallyFileUpdate, MakesAMissingFile) {
    bool sawExisting = true;
    ASSERT_EQ(UpdateFile("tallo.ini",
                         [&](std::string& bytes, bool exists) {
                             sawExisting = exists;
                             EXPECT_TRUE(bytes.empty());
                             bytes = "made";
                             return true;
                         }),
              DOS_OK);
    EXPECT_FALSE(sawExisting);
    EXPECT_EQ(Names(), (std::vector<std::string>{"tallo.ini"}));
    EXPECT_EQ(Read("tallo.ini"), "made");
}

TEST_F(TallyFileUpdate, AChangeThatDeclinesLeavesEverythingAsItWas) {
    Write("ser001.ini", "kept");
    const FileChange decline = [](std::string& bytes, bool) {
        bytes = "never written";
        return false;
    };
    EXPECT_EQ(UpdateFile("ser001.ini", decline), DOS_OK);
    EXPECT_EQ(UpdateFile("ser002.ini", decline), DOS_OK);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ser001.ini"}));
    EXPECT_EQ(Read("ser001.ini"), "kept");
}

// Every step that can fail, failing in turn: the file keeps its old contents whole, no side
// file is left, and the next update goes through.
TEST_F(TallyFileUpdate, AFailingStepLeavesTheOldFile) {
    for (const char* fault :
         {"dos-create", "dos-open", "dos-read", "dos-write", "dos-commit", "dos-replace"}) {
        SCOPED_TRACE(fault);
        Write("s0019403.dat", "old month");
        InjectFault(fault, 1);
        EXPECT_NE(UpdateFile("s0019403.dat", SetTo("new month")), DOS_OK);
        EXPECT_EQ(Read("s0019403.dat"), "old month");
        EXPECT_EQ(Names(), (std::vector<std::string>{"s0019403.dat"}));
        ClearFaults();
        EXPECT_EQ(UpdateFile("s0019403.dat", SetTo("new month")), DOS_OK);
        EXPECT_EQ(Read("s0019403.dat"), "new month");
    }
}

TEST_F(TallyFileUpdate, AMissingFileStaysMissingWhenAStepFails) {
    for (const char* fault : {"dos-open", "dos-write", "dos-commit", "dos-replace"}) {
        SCOPED_TRACE(fault);
        InjectFault(fault, 1);
        EXPECT_NE(UpdateFile("s0019404.dat", SetTo("new month")), DOS_OK);
        EXPECT_TRUE(Names().empty());
        ClearFaults();
    }
}

// A full disk: the side file takes part of the bytes, the file none of them.
TEST_F(TallyFileUpdate, AFullDiskIsTold) {
    Write("s0019403.dat", "old month");
    InjectFault("dos-write", 1);
    EXPECT_EQ(UpdateFile("s0019403.dat", SetTo("new month")), ERROR_DISK_FULL);
    EXPECT_EQ(Read("s0019403.dat"), "old month");
}

// Another copy in the middle of its update holds the side file: this update waits a while,
// then gives up without touching either file.
TEST_F(TallyFileUpdate, GivesUpWhileAnotherUpdateHoldsTheSideFile) {
    Write("s0019403.dat", "old month");
    int held = -1;
    ASSERT_EQ(DosCreateExclusive("s0019403.~da", &held), DOS_OK);
    UINT done = 0;
    ASSERT_EQ(DosWrite(held, "other", 5, &done), DOS_OK);

    EXPECT_EQ(UpdateFile("s0019403.dat", SetTo("new month")), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(Read("s0019403.dat"), "old month");
    EXPECT_EQ(Read("s0019403.~da"), "other");
    EXPECT_EQ(DosClose(held), DOS_OK);
}

// The lock of a finished update stays on the file's new contents until its side file handle is
// closed; a read that meets it waits for that instead of taking the file for missing.
TEST_F(TallyFileUpdate, WaitsForTheEndOfAnUpdateThatHasJustReplacedTheFile) {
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
TEST_F(TallyFileUpdate, ALinkPlantedOnTheSideFileLeavesItsTargetUntouched) {
    Write("mine.txt", "the user's own file");
    for (const char* name : {"s0019403.dat", "ser001.ini", "tallo.ini"}) {
        SCOPED_TRACE(name);
        std::filesystem::create_symlink(Linux("mine.txt"), Linux(SideFileName(name)));
        EXPECT_EQ(UpdateFile(name, SetTo("new contents")), DOS_OK);
        EXPECT_EQ(Read("mine.txt"), "the user's own file");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Linux(name))));
        EXPECT_EQ(Read(name), "new contents");
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(Linux(SideFileName(name)))));
    }
}

// The counting program's own readers meet another copy's save as the report program's do: the
// file is waited for, not taken for missing (which would start the default series, or show a
// month's counts as an error).
TEST_F(TallyFileUpdate, ReadersWaitForAnotherCopysSave) {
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
