// The safe update of a file: a side file held exclusively, committed, renamed over the file.
#include "store/file_update.h"

#include <filesystem>

#include "platform/backend.h"
#include "platform/dos.h"
#include "store/month_file.h"
#include "store/series_file.h"
#include "store/settings_file.h"
#include "store_fixture.h"

using namespace platform;

namespace {

class TallyFileUpdate : public StoreFixture {};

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
    EXPECT_EQ(DosClose(held), DOS_OK);
    EXPECT_EQ(Read("s0019403.~da"), "other");  // once let go: Windows lets nobody read it before
}

}  // namespace
