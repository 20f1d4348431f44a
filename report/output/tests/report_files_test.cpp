/*
 * Checks how the report's temporary files are named, opened, closed and deleted. The code under
 * test works on shared globals: the selected series, the names formed from it and three stream
 * slots. So a test that uses the names first calls SelectSeries and then MakeReportFileNames, and
 * only after that opens or removes files. File names are relative and belong to the scratch
 * directory each test has for itself.
 */
#include "output/report_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "test_env.h"
#include "testing/scratch_directory.h"
#include "testing/statistics_files.h"

namespace {

class ReportFiles : public ::testing::Test {
  protected:
    // Runs before the directory member is destroyed, so streams a test left open in the global
    // slots are closed first and do not carry over into the next test.
    void TearDown() override { RemoveReportFiles(); }
    ScratchDirectory directory;
};

TEST_F(ReportFiles, NamesAreFormedFromTheSelectedSeries) {
    struct Case {
        int series;
        const char *report, *monthTotals, *dailyFigures, *pattern, *notepad;
    } const cases[] = {
        {7, "rep007.tmp", "rep007m.tmp", "rep007d.tmp", "rep007*.tmp", "notepad.exe rep007.tmp"},
        {0, "rep000.tmp", "rep000m.tmp", "rep000d.tmp", "rep000*.tmp", "notepad.exe rep000.tmp"},
        {999, "rep999.tmp", "rep999m.tmp", "rep999d.tmp", "rep999*.tmp", "notepad.exe rep999.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        SelectSeries(c.series);
        MakeReportFileNames();
        EXPECT_STREQ(ReportFileNames.reportFile, c.report);
        EXPECT_STREQ(ReportFileNames.monthTotalsFile, c.monthTotals);
        EXPECT_STREQ(ReportFileNames.dailyFiguresFile, c.dailyFigures);
        EXPECT_STREQ(ReportFileNames.removalPattern, c.pattern);
        EXPECT_STREQ(ReportFileNames.notepadCommand, c.notepad);
    }
}

TEST_F(ReportFiles, RemovesEveryFileOfTheSeriesPatternAndNothingElse) {
    // Any file matching rep007*.tmp goes, even one the program never names itself, and upper case
    // matches too, as on DOS.
    const char* const removed[] = {"rep007.tmp", "rep007m.tmp", "rep007d.tmp", "rep007old.tmp",
                                   "REP007X.TMP"};
    // These are near misses: another series, another extension, a missing zero, and a name that
    // goes on after .tmp.
    const char* const kept[] = {"rep008.tmp", "rep007.txt", "other.tmp", "rep07.tmp",
                                "rep007.tmp.bak"};
    for (const char* name : removed) {
        WriteWholeFile(name, "x");
    }
    for (const char* name : kept) {
        WriteWholeFile(name, "x");
    }
    // The name fits the pattern, but a directory is not a report file and has to stay.
    std::filesystem::create_directory("rep007dir.tmp");

    SelectSeries(7);
    MakeReportFileNames();
    RemoveReportFiles();

    for (const char* name : removed) {
        EXPECT_FALSE(FileExists(name)) << name;
    }
    for (const char* name : kept) {
        EXPECT_TRUE(FileExists(name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory("rep007dir.tmp"));
}

TEST_F(ReportFiles, RemovingClosesTheOpenStreamsFirst) {
    SelectSeries(7);
    MakeReportFileNames();
    ASSERT_TRUE(OpenStreamSlot(&ReportStream, ReportFileNames.reportFile, "wb"));
    ASSERT_TRUE(OpenStreamSlot(&MonthTotalsStream, ReportFileNames.monthTotalsFile, "wb"));
    ASSERT_TRUE(OpenStreamSlot(&DailyFiguresStream, ReportFileNames.dailyFiguresFile, "wb"));
    // Leaves text waiting in an open stream, so the removal meets a stream still in use.
    platform::FilePuts("unflushed", ReportStream);

    RemoveReportFiles();

    // The slots must be null afterwards, or a later close or open would act on a stream already
    // closed.
    EXPECT_EQ(ReportStream, nullptr);
    EXPECT_EQ(MonthTotalsStream, nullptr);
    EXPECT_EQ(DailyFiguresStream, nullptr);
    EXPECT_FALSE(FileExists("rep007.tmp"));
    EXPECT_FALSE(FileExists("rep007m.tmp"));
    EXPECT_FALSE(FileExists("rep007d.tmp"));
}

TEST_F(ReportFiles, OpeningIntoASlotClosesTheStreamInItFirst) {
    SelectSeries(7);
    MakeReportFileNames();
    ASSERT_TRUE(OpenStreamSlot(&ReportStream, "first.txt", "wb"));
    platform::FilePuts("first\r\n", ReportStream);
    ASSERT_TRUE(OpenStreamSlot(&ReportStream, "second.txt", "wb"));
    // Read while the second stream is still open: the text is there only because opening into the
    // slot closed the first.
    EXPECT_EQ(ReadWholeFile("first.txt"), "first\r\n");  // flushed and closed
    EXPECT_TRUE(CloseStreamSlot(&ReportStream));
    EXPECT_EQ(ReportStream, nullptr);

    // A failed open returns false and leaves null in the slot, so closing code never meets a stale
    // pointer.
    EXPECT_FALSE(OpenStreamSlot(&ReportStream, "missing.txt", "rb"));
    EXPECT_EQ(ReportStream, nullptr);
}

TEST_F(ReportFiles, ClosingTellsOfAStreamThatCouldNotWriteEverything) {
    TALLIMO_NEEDS_SYMLINKS();
    std::filesystem::create_symlink("/dev/full",
                                    "full.tmp");  // every write fails, as on a full disk
    ASSERT_TRUE(OpenStreamSlot(&ReportStream, "full.tmp", "wb"));
    // Buffered text can seem written at this point; the error may come only when closing flushes
    // it.
    platform::FilePuts("lost\r\n", ReportStream);
    // The slot is emptied even when closing reports a loss.
    EXPECT_FALSE(CloseStreamSlot(&ReportStream));
    EXPECT_EQ(ReportStream, nullptr);
}

}  // namespace
