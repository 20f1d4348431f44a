/*
 * Checks the pieces that reports are built from: month and period stamps, number cells, 32-bit
 * sums and the copying of a scratch file into the report. The functions take their settings from
 * the global ReportRequest and the stream globals, so the tests fill those before a call. Cells
 * and files are written to disk and read back, which makes separators and line ends part of the
 * comparison.
 */
#include "generator/report_elements.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "output/report_files.h"
#include "platform/dos.h"
#include "store/report_request.h"
#include "testing/scratch_directory.h"
#include "testing/statistics_files.h"

namespace {

class GeneratorReportElements : public ::testing::Test {
  protected:
    // GoogleTest destroys the fixture only after TearDown, so the directory member still exists
    // while the files are removed.
    void TearDown() override { RemoveReportFiles(); }
    ScratchDirectory directory;
};

// Sets the period fields alone; format, separator and the other settings keep what an earlier test
// left in the global.
void SetPeriod(ReportPeriod period, int fm, int fd, int fy, int lm, int ld, int ly) {
    ReportRequest.period = period;
    ReportRequest.firstMonth = static_cast<std::int16_t>(fm);
    ReportRequest.firstDay = static_cast<std::int16_t>(fd);
    ReportRequest.firstYear = static_cast<std::int16_t>(fy);
    ReportRequest.lastMonth = static_cast<std::int16_t>(lm);
    ReportRequest.lastDay = static_cast<std::int16_t>(ld);
    ReportRequest.lastYear = static_cast<std::int16_t>(ly);
}

// Years are cut to two digits, so 2000 gives "00", and 1990 to 2089 reads "01/01/90 - 12/31/89"
// although it spans a hundred years. Days appear only for a DateRange.
TEST_F(GeneratorReportElements, StampsMonthsAndPeriods) {
    char month[MONTH_STAMP_SIZE];
    MonthStamp(3, 1994, month);
    EXPECT_STREQ(month, "03/94");
    MonthStamp(12, 2005, month);
    EXPECT_STREQ(month, "12/05");

    struct Case {
        ReportPeriod period;
        int fm, fd, fy, lm, ld, ly;
        const char* stamp;
    } const cases[] = {
        {ReportPeriod::OneMonth, 4, 1, 1994, 4, 30, 1994, "04/94"},
        {ReportPeriod::MultipleMonths, 3, 1, 1994, 5, 31, 1994, "03/94 - 05/94"},
        {ReportPeriod::MultipleMonths, 11, 1, 1999, 2, 29, 2000, "11/99 - 02/00"},
        {ReportPeriod::DateRange, 3, 30, 1994, 4, 2, 1994, "03/30/94 - 04/02/94"},
        {ReportPeriod::DateRange, 1, 1, 1990, 12, 31, 2089, "01/01/90 - 12/31/89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        SetPeriod(c.period, c.fm, c.fd, c.fy, c.lm, c.ld, c.ly);
        char stamp[PERIOD_STAMP_SIZE];
        PeriodStamp(stamp);
        EXPECT_STREQ(stamp, c.stamp);
    }
}

// Padding applies to the captioned format only: 267 gets four blanks, 1234567 fits exactly, and
// INT32_MIN takes its full eleven characters. A cell that ends the line has "\r\n" in place of the
// separator.
TEST_F(GeneratorReportElements, NumberCellsTakeSevenCharactersWhenCaptioned) {
    struct Case {
        ReportFormat format;
        std::int32_t count;
        bool lineEnds;
        const char* cell;
    } const cases[] = {
        {ReportFormat::Captioned, 0, false, "      0\t"},
        {ReportFormat::Captioned, 267, true, "    267\r\n"},
        {ReportFormat::Captioned, 1234567, false, "1234567\t"},
        {ReportFormat::Captioned, 12345678, false, "12345678\t"},
        {ReportFormat::Captioned, -123456, false, "-123456\t"},
        {ReportFormat::Captioned, -5, false, "     -5\t"},
        {ReportFormat::Captioned, INT32_MIN, true, "-2147483648\r\n"},
        {ReportFormat::CommaSeparated, -42, false, "-42,"},
        {ReportFormat::CommaSeparated, 7, true, "7\r\n"},
        {ReportFormat::TabSeparated, 1234567, false, "1234567\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        ReportRequest.format = c.format;
        // The separator is a setting of its own and does not follow from the format, so both must
        // be set together.
        ReportRequest.separator = c.format == ReportFormat::CommaSeparated ? ',' : '\t';
        platform::DosFile* stream = platform::FileOpen("cell.txt", "wb");
        ASSERT_NE(stream, nullptr);
        WriteNumberCell(stream, c.count, c.lineEnds);
        ASSERT_EQ(platform::FileClose(stream), 0);
        EXPECT_EQ(ReadWholeFile("cell.txt"), c.cell);
    }
}

// Signed overflow is undefined in C++, so a plain + would not guarantee these wrapped results.
TEST_F(GeneratorReportElements, SumsWrapAsSigned32BitAddition) {
    EXPECT_EQ(AddCount(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(AddCount(INT32_MIN, -1), INT32_MAX);
    EXPECT_EQ(AddCount(-5, 3), -2);
}

TEST_F(GeneratorReportElements, AppendsAScratchFileUnchanged) {
    SelectSeries(7);
    MakeReportFileNames();
    std::string section;
    // Lines grow from 6 to 305 characters, 46650 bytes in all, with separators and line ends that
    // the copy must leave alone.
    for (int i = 0; i < 300; ++i) {
        section += std::string(static_cast<std::size_t>(i % 700), 'x') + ",\t-1\r\n";
    }
    WriteWholeFile("rep007d.tmp", section);
    ASSERT_TRUE(OpenStreamSlot(&ReportStream, ReportFileNames.reportFile, "wb"));
    // Text already in the report must stay in front of the appended section.
    platform::FilePuts("head\r\n", ReportStream);
    ASSERT_TRUE(OpenStreamSlot(&DailyFiguresStream, ReportFileNames.dailyFiguresFile, "rb"));

    EXPECT_TRUE(AppendScratchFile(ScratchFile::DailyFigures));
    // Appending also closes the scratch stream and clears its slot.
    EXPECT_EQ(DailyFiguresStream, nullptr);
    ASSERT_TRUE(CloseStreamSlot(&ReportStream));
    EXPECT_EQ(ReadWholeFile("rep007.tmp"), "head\r\n" + section);

    // The report is opened again so that the failure below can only come from the scratch file.
    ASSERT_TRUE(OpenStreamSlot(&ReportStream, ReportFileNames.reportFile, "wb"));
    EXPECT_FALSE(AppendScratchFile(ScratchFile::MonthTotals));  // never written
}

}  // namespace
