/*
 * Checks how the report choices travel between the global ReportRequest and report.ini in the
 * working directory, above all when file calls fail. A test typically puts a known file in place,
 * fills ReportRequest, injects a fault or sets an option, and then writes or reads. It compares
 * both the bytes of report.ini and the list of names in the directory, so a leftover helper file
 * shows up too. The request, the command line options and the injected faults are global state,
 * which the fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialog/report_settings.h"
#include "platform/backend.h"
#include "settings_examples.h"
#include "shell/report_program.h"
#include "test_env.h"
#include "testing/scratch_directory.h"

namespace {

// The names in the working directory, sorted.
std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; without the sort the comparisons with literal lists
    // could fail by chance.
    std::sort(names.begin(), names.end());
    return names;
}

using settings_examples::ExampleRun;
using settings_examples::Words;

// The tests overwrite two globals, so the fixture keeps copies from before the test body and
// restores them afterwards. The scratch directory is a member and therefore outlives TearDown.
class ReportSettingsFile : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = ReportRequest;
        savedOptions_ = CommandLineOptions;
        ResetCommandLineOptions();
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so a fault that was injected but never reached
        // cannot hit a file call of the next test.
        platform::ClearFaults();
        ReportRequest = saved_;
        CommandLineOptions = savedOptions_;
    }
    ScratchDirectory directory_;
    REPORTREQUEST saved_;
    COMMANDLINEOPTIONS savedOptions_;
};

TEST_F(ReportSettingsFile, WriteThenReadBack) {
    ReportRequest = ExampleRun();
    WriteReportSettings();
    EXPECT_EQ(ReadWholeFile("report.ini"), Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"report.ini"});
    // Emptied first, so that the values checked below can have come only from the file.
    ReportRequest = REPORTREQUEST{};
    ASSERT_EQ(ReadReportSettings(), 1);
    EXPECT_EQ(ReportRequest.period, ReportPeriod::MultipleMonths);
    EXPECT_EQ(ReportRequest.format, ReportFormat::TabSeparated);
    EXPECT_EQ(ReportRequest.toPrinter, 1);
}

TEST_F(ReportSettingsFile, WriteReplacesAnOlderFile) {
    WriteWholeFile("report.ini", Words({1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0}));
    ReportRequest = ExampleRun();
    WriteReportSettings();
    EXPECT_EQ(ReadWholeFile("report.ini"), Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1}));
}

TEST_F(ReportSettingsFile, ReadOnlyLeavesTheFileAlone) {
    // Four words make 8 bytes, while a write stores eleven words in 22, so any write at all would
    // change the file.
    std::string old = Words({3, 1, 0, 2});
    WriteWholeFile("report.ini", old);
    CommandLineOptions.settingsReadOnly = 1;
    ReportRequest = ExampleRun();
    WriteReportSettings();
    EXPECT_EQ(ReadWholeFile("report.ini"), old);
}

TEST_F(ReportSettingsFile, BrokenWriteKeepsTheOldChoices) {
    // All eleven words are given because the choices read back are encoded again and compared with
    // this string; a shorter file would never match the 22 encoded bytes.
    std::string old = Words({3, 1, 0, 2, 1, 0, 0, 1, 0, 0, 0});
    std::string fresh = Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1});
    // Each file call of the write fails in turn, until a write runs with no fault. Whatever
    // broke, the choices read back are the old ones or the new ones, whole.
    for (const char* what :
         {"dos-create", "dos-open", "dos-write", "dos-rename", "dos-replace", "dos-delete"}) {
        for (int nth = 1; nth <= 3; ++nth) {
            SCOPED_TRACE(testing::Message() << what << " " << nth);
            // Every round starts from the old file, since the round before may have written the
            // new choices.
            WriteWholeFile("report.ini", old);
            platform::ClearFaults();
            platform::InjectFault(what, nth);
            ReportRequest = ExampleRun();
            WriteReportSettings();
            // The fault may not have been reached during the write, and it must not disturb the
            // read that follows.
            platform::ClearFaults();
            ReportRequest = REPORTREQUEST{};
            ASSERT_EQ(ReadReportSettings(), 1);
            unsigned char bytes[REPORT_SETTINGS_BYTES];
            EncodeReportSettings(ReportRequest, bytes);
            std::string read(reinterpret_cast<char*>(bytes), sizeof bytes);
            EXPECT_TRUE(read == old || read == fresh);
            EXPECT_TRUE(ReadWholeFile("report.ini") == old || ReadWholeFile("report.ini") == fresh);
            // When a delete is made to fail, a helper file may rightly stay behind, so only the
            // other faults demand that report.ini is alone.
            if (std::string(what) != "dos-delete") {
                EXPECT_EQ(FileNames(), std::vector<std::string>{"report.ini"});
            }
            // Leftovers of a failed delete go now, or the next round would find them and fail its
            // name check. The names are collected before the first removal, so the directory is
            // not changed while it is being walked.
            for (const std::string& name : FileNames()) {
                if (name != "report.ini") {
                    std::filesystem::remove(name);
                }
            }
        }
    }
}

TEST_F(ReportSettingsFile, FailedWriteLeavesTheOldFileAndNoNewOne) {
    std::string old = Words({3, 1, 0, 2, 1, 0, 0, 1, 0, 0, 0});
    WriteWholeFile("report.ini", old);
    // The first write call fails, so the new choices never get complete; the old file must still
    // hold all its words.
    platform::InjectFault("dos-write", 1);
    ReportRequest = ExampleRun();
    WriteReportSettings();
    EXPECT_EQ(ReadWholeFile("report.ini"), old);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"report.ini"});
}

// A read that fails is no short file: the defaults stay, as without report.ini.
TEST_F(ReportSettingsFile, UnreadableFileKeepsTheDefaults) {
    WriteWholeFile("report.ini", Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1}));
    ReportRequest = REPORTREQUEST{};
    ReportRequest.includePeriodTotal = 7;  // shows that nothing was decoded
    platform::InjectFault("dos-read", 1);
    EXPECT_EQ(ReadReportSettings(), 0);
    EXPECT_EQ(ReportRequest.includePeriodTotal, 7);
    EXPECT_EQ(ReportRequest.period, ReportPeriod{});
}

// The choices go in whole under report.ini's name in one step; when that step is refused, the
// old choices stay and the new file goes.
TEST_F(ReportSettingsFile, ARefusedReplaceKeepsTheOldChoicesAndNoOtherFile) {
    const std::string old = Words({3, 1, 0, 2, 1, 0, 0, 1, 0, 0, 0});
    WriteWholeFile("report.ini", old);
    platform::InjectFault("dos-replace", 1);
    ReportRequest = ExampleRun();
    WriteReportSettings();
    EXPECT_EQ(ReadWholeFile("report.ini"), old);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"report.ini"});
}

// report.new and report.old are nobody's business but the user's: never read, never deleted.
TEST_F(ReportSettingsFile, OtherChoicesFilesAreNeitherReadNorTouched) {
    // These are the same words that the example run encodes to. The run below clears toPrinter, so
    // its last word is 0 instead of 1, and a report.ini made from report.new would be noticed.
    const std::string stray = Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1});
    const std::string own = Words({1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0});
    WriteWholeFile("report.new", stray);
    WriteWholeFile("report.old", own);
    ReportRequest = REPORTREQUEST{};
    // Without report.ini the read reports 0 even though two files with complete choices lie beside
    // it.
    EXPECT_EQ(ReadReportSettings(), 0);
    EXPECT_EQ(ReportRequest.period, ReportPeriod{});

    ReportRequest = ExampleRun();
    ReportRequest.toPrinter = 0;
    WriteReportSettings();
    EXPECT_EQ(ReadWholeFile("report.ini"), Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(ReadWholeFile("report.new"), stray);
    EXPECT_EQ(ReadWholeFile("report.old"), own);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"report.ini", "report.new", "report.old"}));
}

// A report.ini that is no file cannot be created anew, so nothing is done: it is not moved
// aside, not replaced, and blocks nothing.
TEST_F(ReportSettingsFile, AReportIniThatIsNoFileIsLeftAlone) {
    const struct {
        const char* what;
        std::function<void()> make;
        std::filesystem::file_type type;
    } cases[] = {
        {"a directory",
         [] {
             std::filesystem::create_directory("report.ini");
             // The file inside keeps the directory from being empty, so a plain remove could not
             // take it away.
             WriteWholeFile("report.ini/inside", "x");
         },
         std::filesystem::file_type::directory},
        {"a FIFO", [] { ASSERT_TRUE(tallimo::testing::MakeFifo("report.ini")); },
         std::filesystem::file_type::fifo},
    };
    // A blocking open would hang here: the guard fails the test instead.
    tallimo::testing::FailAfterSeconds(60);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.type == std::filesystem::file_type::fifo && !tallimo::testing::SystemHasFifos()) {
            continue;  // Windows
        }
        c.make();
        ReportRequest = REPORTREQUEST{};
        EXPECT_EQ(ReadReportSettings(), 0);
        ReportRequest = ExampleRun();
        WriteReportSettings();
        // symlink_status looks at the entry without opening it, so the check itself cannot block
        // on a FIFO.
        EXPECT_EQ(std::filesystem::symlink_status("report.ini").type(), c.type);
        EXPECT_EQ(FileNames(), std::vector<std::string>{"report.ini"});
        // Both cases use the same name, so it must be free for the next one; remove_all also
        // handles the directory with its content.
        std::filesystem::remove_all("report.ini");
    }
    tallimo::testing::FailAfterSeconds(0);
}

TEST_F(ReportSettingsFile, MissingFileReadsNothing) {
    // The request holds values other than the empty ones, so the last check shows that a missing
    // file leaves them as they are.
    ReportRequest = ExampleRun();
    EXPECT_EQ(ReadReportSettings(), 0);
    EXPECT_EQ(ReportRequest.period, ReportPeriod::MultipleMonths);
}

}  // namespace
