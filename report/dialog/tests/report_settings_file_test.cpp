#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialog/report_settings.h"
#include "platform/backend.h"
#include "shell/report_program.h"
#include "testing/scratch_directory.h"

namespace {

std::string Words(std::initializer_list<int> words) {
    std::string bytes;
    for (int w : words) {
        bytes += static_cast<char>(w & 0xFF);
        bytes += static_cast<char>((w >> 8) & 0xFF);
    }
    return bytes;
}

// A Multiple Months run with daily figures, period total, totals last, row layout, tab-separated
// format, output to file and printer, "Each Monthly Total" unchecked.
REPORTREQUEST ExampleRun() {
    REPORTREQUEST r{};
    r.period = ReportPeriod::MultipleMonths;
    r.totalsFirst = 0;
    r.categoryPerColumn = 0;
    r.format = ReportFormat::TabSeparated;
    r.includePeriodTotal = 1;
    r.includeDaily = 1;
    r.includeMonthlyTotals = 0;
    r.toFile = 1;
    r.toNotepad = 0;
    r.toClipboard = 0;
    r.toPrinter = 1;
    return r;
}

class ReportSettingsFile : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = ReportRequest;
        savedOptions_ = CommandLineOptions;
        ResetCommandLineOptions();
    }
    void TearDown() override {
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
    EXPECT_FALSE(FileExists("report.new"));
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
    std::string old = Words({3, 1, 0, 2});
    WriteWholeFile("report.ini", old);
    CommandLineOptions.settingsReadOnly = 1;
    ReportRequest = ExampleRun();
    WriteReportSettings();
    EXPECT_EQ(ReadWholeFile("report.ini"), old);
}

TEST_F(ReportSettingsFile, BrokenWriteKeepsTheOldChoices) {
    std::string old = Words({3, 1, 0, 2, 1, 0, 0, 1, 0, 0, 0});
    std::string fresh = Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1});
    // Each file call of the write fails in turn, until a write runs with no fault. Whatever
    // broke, the choices read back are the old ones or the new ones, whole.
    for (const char* what : {"dos-create", "dos-open", "dos-write", "dos-rename", "dos-delete"}) {
        for (int nth = 1; nth <= 3; ++nth) {
            SCOPED_TRACE(testing::Message() << what << " " << nth);
            std::filesystem::remove("report.old");
            std::filesystem::remove("report.new");
            WriteWholeFile("report.ini", old);
            platform::ClearFaults();
            platform::InjectFault(what, nth);
            ReportRequest = ExampleRun();
            WriteReportSettings();
            platform::ClearFaults();
            ReportRequest = REPORTREQUEST{};
            ASSERT_EQ(ReadReportSettings(), 1);
            unsigned char bytes[REPORT_SETTINGS_BYTES];
            EncodeReportSettings(ReportRequest, bytes);
            std::string read(reinterpret_cast<char*>(bytes), sizeof bytes);
            EXPECT_TRUE(read == old || read == fresh);
            EXPECT_TRUE(ReadWholeFile("report.ini") == old || ReadWholeFile("report.ini") == fresh);
        }
    }
}

TEST_F(ReportSettingsFile, FailedWriteLeavesTheOldFileAndNoNewOne) {
    std::string old = Words({3, 1, 0, 2, 1, 0, 0, 1, 0, 0, 0});
    WriteWholeFile("report.ini", old);
    platform::InjectFault("dos-write", 1);
    ReportRequest = ExampleRun();
    WriteReportSettings();
    EXPECT_EQ(ReadWholeFile("report.ini"), old);
    EXPECT_FALSE(FileExists("report.new"));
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

// The new name refused and then the old one too: the new choices stay in report.new, which is
// read in report.ini's place, so they are never lost.
TEST_F(ReportSettingsFile, BothRenamesFailingKeepTheNewChoices) {
    WriteWholeFile("report.ini", Words({3, 1, 0, 2, 1, 0, 0, 1, 0, 0, 0}));
    platform::InjectFault("dos-rename", 2);  // report.new to report.ini
    platform::InjectFault("dos-rename", 3);  // report.old back to report.ini
    ReportRequest = ExampleRun();
    WriteReportSettings();
    platform::ClearFaults();
    ReportRequest = REPORTREQUEST{};
    ASSERT_EQ(ReadReportSettings(), 1);
    unsigned char bytes[REPORT_SETTINGS_BYTES];
    EncodeReportSettings(ReportRequest, bytes);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), sizeof bytes),
              Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1}));
}

TEST_F(ReportSettingsFile, NewFileAloneIsRead) {
    // What a write broken off between its renames leaves.
    WriteWholeFile("report.new", Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1}));
    WriteWholeFile("report.old", Words({1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0}));
    ASSERT_EQ(ReadReportSettings(), 1);
    EXPECT_EQ(ReportRequest.period, ReportPeriod::MultipleMonths);
    ReportRequest = ExampleRun();
    WriteReportSettings();
    EXPECT_EQ(ReadWholeFile("report.ini"), Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1}));
    EXPECT_FALSE(FileExists("report.new"));
    EXPECT_FALSE(FileExists("report.old"));
}

TEST_F(ReportSettingsFile, MissingFileReadsNothing) {
    ReportRequest = ExampleRun();
    EXPECT_EQ(ReadReportSettings(), 0);
    EXPECT_EQ(ReportRequest.period, ReportPeriod::MultipleMonths);
}

}  // namespace
