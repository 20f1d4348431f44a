/*
 * Checks the conversion between the request structure and the words of the settings file in
 * memory, with no file involved. Encoding gives eleven words of two bytes, decoding takes as many
 * whole words as the given length holds, and KeepSettingsInSet then replaces values that the
 * dialog has no choice for. Decoding does not correct values itself, so the two calls belong
 * together in that order.
 */
#include "dialog/report_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "settings_examples.h"

namespace {

using settings_examples::ExampleRun;
using settings_examples::Words;

TEST(ReportSettings, EncodesElevenWordsInFileOrder) {
    unsigned char bytes[REPORT_SETTINGS_BYTES];
    // The words are period, order, layout, format, three contents and four outputs. Here 2 is
    // multiple months, 3 is tab separated, and the last 1 is the printer.
    EncodeReportSettings(ExampleRun(), bytes);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), sizeof bytes),
              Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1}));
}

TEST(ReportSettings, DecodeRoundTrip) {
    unsigned char bytes[REPORT_SETTINGS_BYTES];
    EncodeReportSettings(ExampleRun(), bytes);
    REPORTREQUEST r{};
    DecodeReportSettings(bytes, sizeof bytes, &r);
    unsigned char again[REPORT_SETTINGS_BYTES];
    // The second encoding is compared instead of the structures, so only the stored fields count,
    // not padding or fields that the file does not hold.
    EncodeReportSettings(r, again);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(again), sizeof again),
              std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
}

TEST(ReportSettings, ShortFileSetsOnlyTheWordsItHolds) {
    // Eight bytes: period, order, layout and format. The dialog's defaults have set those four to
    // 1; the include and output fields keep their start value 0.
    std::string file = Words({3, 0, 0, 2});
    REPORTREQUEST r{};
    r.period = ReportPeriod::OneMonth;
    r.totalsFirst = 1;
    r.categoryPerColumn = 1;
    r.format = ReportFormat::Captioned;
    DecodeReportSettings(reinterpret_cast<const unsigned char*>(file.data()),
                         static_cast<int>(file.size()), &r);
    EXPECT_EQ(r.period, ReportPeriod::DateRange);
    EXPECT_EQ(r.totalsFirst, 0);
    EXPECT_EQ(r.categoryPerColumn, 0);
    EXPECT_EQ(r.format, ReportFormat::CommaSeparated);
    EXPECT_EQ(r.includePeriodTotal, 0);
    EXPECT_EQ(r.toFile, 0);
}

TEST(ReportSettings, HalfAWordIsNotTaken) {
    // Two words and one byte make 5 bytes. Only the first 4 are decoded, and the third field keeps
    // the 1 set below.
    std::string file = Words({2, 0}) + '\x01';
    REPORTREQUEST r{};
    r.categoryPerColumn = 1;
    DecodeReportSettings(reinterpret_cast<const unsigned char*>(file.data()),
                         static_cast<int>(file.size()), &r);
    EXPECT_EQ(r.period, ReportPeriod::MultipleMonths);
    EXPECT_EQ(r.totalsFirst, 0);
    EXPECT_EQ(r.categoryPerColumn, 1);
}

TEST(ReportSettings, ValuesOutsideTheirSetBecomeWhatTheDialogShows) {
    // Each value lies outside what its field allows. The -1 is stored as FF FF, so it also shows
    // that a value with all bits set is neither 0 nor 1.
    std::string file = Words({7, 5, -1, 9, 2, 2, 3, 4, 5, 6, -1});
    REPORTREQUEST r{};
    DecodeReportSettings(reinterpret_cast<const unsigned char*>(file.data()),
                         static_cast<int>(file.size()), &r);
    // Two rules apply: the choices among buttons go to their default 1, such as period 7 or format
    // 9, while the check boxes go to their own default state.
    KeepSettingsInSet(&r);
    EXPECT_EQ(r.period, ReportPeriod::OneMonth);
    EXPECT_EQ(r.totalsFirst, 1);
    EXPECT_EQ(r.categoryPerColumn, 1);
    EXPECT_EQ(r.format, ReportFormat::Captioned);
    // Checked by default: any value but 0 keeps the box checked.
    EXPECT_EQ(r.includePeriodTotal, 1);
    EXPECT_EQ(r.toFile, 1);
    // Unchecked by default: only 1 checks the box.
    EXPECT_EQ(r.includeDaily, 0);
    EXPECT_EQ(r.includeMonthlyTotals, 0);
    EXPECT_EQ(r.toNotepad, 0);
    EXPECT_EQ(r.toClipboard, 0);
    EXPECT_EQ(r.toPrinter, 0);
}

TEST(ReportSettings, ValuesInTheirSetStay) {
    REPORTREQUEST r = ExampleRun();
    // All values of the example are allowed ones, zeros included: a 0 for order or layout is a
    // real choice and must not turn into the default 1.
    KeepSettingsInSet(&r);
    unsigned char before[REPORT_SETTINGS_BYTES], after[REPORT_SETTINGS_BYTES];
    EncodeReportSettings(ExampleRun(), before);
    EncodeReportSettings(r, after);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(after), sizeof after),
              std::string(reinterpret_cast<char*>(before), sizeof before));
}

}  // namespace
