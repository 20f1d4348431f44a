// The run sequence of one report: the order of its checks and questions, the saved choices and
// the report files.
#include <filesystem>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "resources/report_ids.h"
#include "run_report_texts.h"
#include "shell/report_program.h"
#include "store/report_request.h"
#include "testing/statistics_files.h"

using namespace platform;

namespace {

using namespace run_report_texts;

// The texts are compared character by character, so the double spaces and the uneven "\r\n\n" are
// part of what is expected.
const char FarOffText[] =
    "The starting date you selected is at least a year before your earliest saved data, and/or "
    "the ending date is at least a year after your latest saved data.  That's a lot of paper or "
    "disk space for a bunch of zeros.\r\n\nAre you really sure you want to create a report with "
    "these dates?";
const char TruncateText[] =
    "One or more of your Button Captions is too long to fit in a tab sized column width of 8 "
    "characters.\r\n\nDo you want them truncated to 7 characters?\r\n\nChoose YES for proper "
    "alignment in standard text formats like Notepad's.  Choose NO if your format has longer tab "
    "sizes, or you prefer to edit it yourself.";

// The report files of a series left in the current directory.
std::vector<std::string> ReportFilesLeft() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::string name = entry.path().filename().string();
        // The length test comes before substr: for a name such as "rep", size() - 4 would wrap
        // around and substr would throw.
        if (name.rfind("rep", 0) == 0 && name.size() > 4 &&
            name.substr(name.size() - 4) == ".tmp") {
            names.push_back(name);
        }
    }
    return names;
}

// Sets up the data and reads the outcome of a run. A test writes its files and options, starts the
// dialog, makes its choices and presses OK. Boxes pile up over several runs, so a test that
// presses OK again calls ForgetBoxes first.
class ReportRunTest : public ReportDialogTest {
  protected:
    // Series 900 with data for 11/95, 12/95 and 01/96; today in February 1996.
    void WriteSampleSeries(const std::vector<std::string>& captions = {"Orders", "AddOns"}) {
        WriteSeriesDefinition(900, "Sample Statistics Series", captions);
        MonthCounts counts{};
        counts.count[0][0] = 3;
        WriteMonthData(900, 11, 1995, counts);
        WriteMonthData(900, 12, 1995, counts);
        WriteMonthData(900, 1, 1996, counts);
        // Set before StartDialog in every test, since the dialog opens for this series.
        CommandLineOptions.requestedSeries = 900;
    }
    void UncheckOutputsAndContents() {
        for (int id : {IDC_TO_FILE, IDC_PERIOD_TOTAL}) {
            // A click toggles, so this works once on a dialog with its default choices; a second
            // call would check both boxes again.
            Click(id);  // the two boxes checked by default
        }
    }
    void ExpectOneBox(const std::string& text, UINT icon, UINT buttons = MB_OK) {
        std::vector<Box> boxes = Boxes();
        // Exactly one box also shows that the run stopped at its first objection and did not go on
        // to the next check.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].icon, icon);
        EXPECT_EQ(boxes[0].buttons, buttons);
    }
};

TEST_F(ReportRunTest, NoDataComesFirstInEveryMode) {
    // The series has a definition but no month file. Outputs and contents are unchecked below as
    // well, so every later check would object too if it were reached first.
    WriteSeriesDefinition(900, "Sample", {"Orders"});
    CommandLineOptions.requestedSeries = 900;
    StartDialog();
    UncheckOutputsAndContents();
    for (int mode : {IDC_ONE_MONTH, IDC_MULTIPLE_MONTHS, IDC_OTHER_PERIOD}) {
        SCOPED_TRACE(mode);
        Click(mode);
        if (mode == IDC_OTHER_PERIOD) {
            // The text stays in the edit; only the order of the checks keeps it from being
            // reported.
            Type(IDC_FIRST_DAY, "x");  // a date that would be refused
        }
        ForgetBoxes();
        PressOk();
        ExpectOneBox(NoDataText, MB_ICONEXCLAMATION);
    }
    EXPECT_FALSE(FileExists("report.ini"));
}

TEST_F(ReportRunTest, OutputsAreCheckedBeforeContents) {
    WriteSampleSeries();
    StartDialog();
    // Both are missing, yet only the output notice may appear.
    UncheckOutputsAndContents();
    PressOk();
    ExpectOneBox(NoOutputText, MB_ICONINFORMATION);
    EXPECT_FALSE(FileExists("report.ini"));
}

TEST_F(ReportRunTest, ContentsNoticeWhenOnlyOutputsAreChosen) {
    WriteSampleSeries();
    StartDialog();
    // The file output stays checked, so the output check passes and the contents check is the one
    // that objects.
    Click(IDC_PERIOD_TOTAL);
    PressOk();
    ExpectOneBox(NoContentsText, MB_ICONINFORMATION);
}

TEST_F(ReportRunTest, DatesAreCheckedBeforeOutputsAndContents) {
    WriteSampleSeries();
    StartDialog();
    UncheckOutputsAndContents();
    Click(IDC_OTHER_PERIOD);
    // The date is wrong and outputs and contents are missing too, so the single box shows which
    // check runs first.
    Type(IDC_FIRST_DAY, "1a/5/95");
    PressOk();
    ExpectOneBox("The date entered in \"First Day\" contains invalid characters.  Please reenter.",
                 MB_ICONEXCLAMATION);
}

TEST_F(ReportRunTest, EmptyLastDayAfterAValidFirstDay) {
    WriteSampleSeries();
    StartDialog();
    Click(IDC_OTHER_PERIOD);
    // Last Day is left untouched. An empty field is treated like a date in an unknown format, not
    // as an open end.
    Type(IDC_FIRST_DAY, "12/1/95");
    PressOk();
    ExpectOneBox(
        "The date entered in \"Last Day\" is not in a recognizable \"month/day/year\" "
        "format.  Please reenter.",
        MB_ICONEXCLAMATION);
}

TEST_F(ReportRunTest, AfterARefusedDateTheFocusIsOnTheRefusedFieldWithItsTextSelected) {
    struct Case {
        const char* firstDay;
        const char* lastDay;
        // Month 13 is refused in the first case. In the second the first day is valid, so the
        // check gets as far as day 32 in Last Day.
        int refused;
    } cases[] = {{"13/1/95", "1/31/96", IDC_FIRST_DAY}, {"12/1/95", "1/32/96", IDC_LAST_DAY}};
    WriteSampleSeries();
    StartDialog();
    Click(IDC_OTHER_PERIOD);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        // Typed in order, then Enter from the edit typed last.
        Type(IDC_FIRST_DAY, c.firstDay);
        Type(IDC_LAST_DAY, c.lastDay);
        ForgetBoxes();
        // Enter is sent as a key instead of using PressOk, because the focus must still be in Last
        // Day: in the first case it has to move back to First Day.
        ASSERT_TRUE(platform::input::Key(VK_RETURN));
        Pump();
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, c.refused));
        LRESULT selection = SendDlgItemMessage(dialog_, c.refused, EM_GETSEL, 0, 0);
        // EM_GETSEL packs the start into the low word and the end into the high word. For
        // "13/1/95" the whole text is selected when they are 0 and 7.
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), Control(c.refused).text.size());
    }
}

TEST_F(ReportRunTest, EachMonthlyTotalCountsOnlyInMultipleMonths) {
    WriteSampleSeries();
    StartDialog();
    Click(IDC_MULTIPLE_MONTHS);
    Click(IDC_PERIOD_TOTAL);
    Click(IDC_MONTHLY_TOTALS);
    PressOk();
    EXPECT_TRUE(Boxes().empty());
    // The seventh word is the monthly totals, here the only contents chosen, and that is enough in
    // this mode.
    EXPECT_EQ(ReadWholeFile("report.ini"), Words({2, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0}));

    for (int mode : {IDC_ONE_MONTH, IDC_OTHER_PERIOD}) {
        SCOPED_TRACE(mode);
        Click(mode);
        if (mode == IDC_OTHER_PERIOD) {
            // Dates are checked before contents, so they must be valid; December 1995 has data, so
            // no question about missing months comes up either.
            Type(IDC_FIRST_DAY, "12/1/95");
            Type(IDC_LAST_DAY, "12/31/95");
        }
        ForgetBoxes();
        PressOk();
        ExpectOneBox(NoContentsText, MB_ICONINFORMATION);
    }
}

TEST_F(ReportRunTest, OneMonthSavesNoMonthlyTotals) {
    WriteSampleSeries();
    StartDialog();
    Click(IDC_MULTIPLE_MONTHS);
    Click(IDC_MONTHLY_TOTALS);
    Click(IDC_ONE_MONTH);
    // Changing the mode leaves the box checked. The run, not the dialog, drops the choice, so the
    // seventh saved word is 0.
    EXPECT_EQ(Checked(IDC_MONTHLY_TOTALS), 1);
    PressOk();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ReadWholeFile("report.ini"), Words({1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(ReportRequest.includeMonthlyTotals, 0);
}

TEST_F(ReportRunTest, SavedWordsOfTheExampleRun) {
    WriteSampleSeries();
    StartDialog();
    Click(IDC_MULTIPLE_MONTHS);
    Click(IDC_DAILY);
    Click(IDC_TOTALS_LAST);
    Click(IDC_CATEGORY_ROW);
    Click(IDC_TAB_SEPARATED);
    Click(IDC_TO_PRINTER);
    PressOk();
    EXPECT_TRUE(Boxes().empty());
    // In order: multiple months, totals last, category per row, tab separated, period total and
    // daily without monthly totals, then file and printer as outputs.
    EXPECT_EQ(ReadWholeFile("report.ini"), Words({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(ReportRequest.separator, '\t');
    // No month was selected in the lists, so these are the dialog's own choices: 12/95 to 1/96,
    // although data starts at 11/95.
    EXPECT_EQ(ReportRequest.firstMonth, 12);
    EXPECT_EQ(ReportRequest.firstYear, 1995);
    EXPECT_EQ(ReportRequest.lastMonth, 1);
    // A report over months ends on the last day of its last month, 31 for January.
    EXPECT_EQ(ReportRequest.lastDay, 31);
    EXPECT_STREQ(ReportRequest.seriesTitle, "Series 900:  Sample Statistics Series");
    EXPECT_TRUE(ReportFilesLeft().empty());
}

TEST_F(ReportRunTest, ReadOnlySettingsStayByteForByte) {
    WriteSampleSeries();
    std::string old = Words({3, 0, 1, 2, 1, 1, 0, 1, 0, 1, 0});
    WriteWholeFile("report.ini", old);
    CommandLineOptions.settingsReadOnly = 1;
    StartDialog();
    // Read-only concerns writing alone: the saved period is still read and shown.
    EXPECT_EQ(Checked(IDC_OTHER_PERIOD), 1);
    // The choice now differs from the file, so a write would turn its first word from 3 into 1.
    Click(IDC_ONE_MONTH);
    PressOk();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ReadWholeFile("report.ini"), old);
}

TEST_F(ReportRunTest, MissingMonthInsideMultipleMonthsIsAskedAfterGeneration) {
    WriteSeriesDefinition(900, "Sample", {"Orders"});
    // Both months are stored with zero counts only. They count as present, so 12/95 between them
    // is the one missing month.
    WriteMonthData(900, 11, 1995, MonthCounts{});
    WriteMonthData(900, 1, 1996, MonthCounts{});
    CommandLineOptions.requestedSeries = 900;
    StartDialog();
    Click(IDC_MULTIPLE_MONTHS);
    SelectPrefix(IDC_FIRST_MONTH, "     11 / 95");
    // Cancel drops the finished report, but it comes too late to keep the choices from being
    // saved.
    backend_.answers = {IDCANCEL};
    PressOk();
    ExpectOneBox(MissingMonthsText("11/95  -  1/96"), MB_ICONQUESTION, MB_OKCANCEL);
    EXPECT_EQ(ReportRequest.missingMonths, 1);
    EXPECT_TRUE(ReportFilesLeft().empty());
    // The choices were saved before the report was written.
    EXPECT_EQ(ReadWholeFile("report.ini"), Words({2, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0}));

    ForgetBoxes();
    // OK gets the same single question, as the earlier answer is not remembered.
    backend_.answers = {IDOK};
    PressOk();
    ExpectOneBox(MissingMonthsText("11/95  -  1/96"), MB_ICONQUESTION, MB_OKCANCEL);
    EXPECT_TRUE(ReportFilesLeft().empty());
}

TEST_F(ReportRunTest, TypedRangeBeforeTheDataIsAskedOnceBeforeGeneration) {
    WriteSampleSeries();
    StartDialog();
    Click(IDC_OTHER_PERIOD);
    // August to October 1995 lie before the first stored month, 11/95. Such a range is known to
    // lack data without generating anything, so Cancel here leaves no report.ini.
    Type(IDC_FIRST_DAY, "8/1/95");
    Type(IDC_LAST_DAY, "1/31/96");
    backend_.answers = {IDCANCEL};
    PressOk();
    ExpectOneBox(MissingMonthsText("8/1/95  -  1/31/96"), MB_ICONQUESTION, MB_OKCANCEL);
    EXPECT_FALSE(FileExists("report.ini"));

    ForgetBoxes();
    backend_.answers = {IDOK};
    PressOk();
    // The months are still missing after generation, but the question was answered already and
    // must not come a second time.
    ExpectOneBox(MissingMonthsText("8/1/95  -  1/31/96"), MB_ICONQUESTION, MB_OKCANCEL);
    EXPECT_TRUE(FileExists("report.ini"));
    EXPECT_TRUE(ReportFilesLeft().empty());
}

TEST_F(ReportRunTest, FarOffDatesAskAfterTheMissingMonths) {
    WriteSampleSeries();
    StartDialog();
    Click(IDC_OTHER_PERIOD);
    Type(IDC_FIRST_DAY, "11/1/95");
    // The latest data is 1/96, so 2/97 is more than a year past it, while the first day lies
    // within the data. One end far off is enough for the second question.
    Type(IDC_LAST_DAY, "2/15/97");
    // The answers are used in the order of the boxes: OK to the missing months, then No to the
    // far-off dates.
    backend_.answers = {IDOK, IDNO};
    PressOk();
    std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, MissingMonthsText("11/1/95  -  2/15/97"));
    EXPECT_EQ(boxes[1].text, FarOffText);
    EXPECT_EQ(boxes[1].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[1].buttons, MB_YESNO);
    // The second button is the default, so a hasty Enter means No.
    EXPECT_EQ(backend_.messageBoxes[1].type & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_FALSE(FileExists("report.ini"));

    ForgetBoxes();
    backend_.answers = {IDOK, IDYES};
    PressOk();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_TRUE(FileExists("report.ini"));
}

TEST_F(ReportRunTest, ReversedDaysAreSwappedOnOk) {
    WriteSampleSeries();
    StartDialog();
    Click(IDC_OTHER_PERIOD);
    Type(IDC_FIRST_DAY, "1/15/96");
    Type(IDC_LAST_DAY, "1/10/96");
    // Cancel refuses the swap and ends the run before anything is saved.
    backend_.answers = {IDCANCEL};
    PressOk();
    ExpectOneBox(
        "In the dates selected for your report, \"1/15/1996 to 1/10/1996\", the First Day "
        "is later than the Last Day.\r\n\nPrepare a report for 1/10/1996 - 1/15/1996 ?",
        MB_ICONQUESTION, MB_OKCANCEL);
    EXPECT_FALSE(FileExists("report.ini"));

    ForgetBoxes();
    backend_.answers = {IDOK};
    PressOk();
    EXPECT_EQ(Boxes().size(), 1u);
    // Only the request gets the swapped days; the edits keep what was typed, as the last check
    // shows.
    EXPECT_EQ(ReportRequest.firstDay, 10);
    EXPECT_EQ(ReportRequest.lastDay, 15);
    EXPECT_EQ(Control(IDC_FIRST_DAY).text, "1/15/96");
}

TEST_F(ReportRunTest, ReversedMonths) {
    WriteSampleSeries();
    StartDialog();
    Click(IDC_MULTIPLE_MONTHS);
    SelectPrefix(IDC_FIRST_MONTH, "     01 / 96");
    SelectPrefix(IDC_LAST_MONTH, "     11 / 95");
    backend_.answers = {IDOK};
    PressOk();
    ExpectOneBox(
        "In the dates selected for your report, \"1/1996 to 11/1995\", the First Month "
        "is later than the Last Month.\r\n\nPrepare a report for 11/1995 - 1/1996 ?",
        MB_ICONQUESTION, MB_OKCANCEL);
    EXPECT_EQ(ReportRequest.firstMonth, 11);
    EXPECT_EQ(ReportRequest.firstDay, 1);
    EXPECT_EQ(ReportRequest.lastMonth, 1);
    // The last day belongs to the month that is last after the swap: 31 for January, where
    // November would have given 30.
    EXPECT_EQ(ReportRequest.lastDay, 31);
}

TEST_F(ReportRunTest, LongCaptionQuestionOnlyForCaptionedColumns) {
    // "Returned" has 8 characters, one more than the 7 that fit before the tab; "Orders" has 6 and
    // fits.
    WriteSampleSeries({"Orders", "Returned"});
    StartDialog();
    backend_.answers = {IDYES};
    PressOk();
    ExpectOneBox(TruncateText, MB_ICONQUESTION, MB_YESNO);
    EXPECT_EQ(ReportRequest.truncateCaptions, 1);

    ForgetBoxes();
    // The same captions are asked about again on the next run, and this answer replaces the 1 from
    // before.
    backend_.answers = {IDNO};
    PressOk();
    ExpectOneBox(TruncateText, MB_ICONQUESTION, MB_YESNO);
    EXPECT_EQ(ReportRequest.truncateCaptions, 0);

    ForgetBoxes();
    // With commas nothing has to line up, so the same long caption raises no question.
    Click(IDC_COMMA_SEPARATED);
    PressOk();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ReportRequest.separator, ',');

    Click(IDC_CAPTIONED);
    // Captioned again, but with categories in rows the captions are no column heads, so the
    // question stays away here too.
    Click(IDC_CATEGORY_ROW);
    PressOk();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ReportRunTest, ReportFilesOfTheSeriesAreRemovedAfterARun) {
    WriteSampleSeries();
    // The name carries the series number 900, so the cleanup takes this file although the run did
    // not write it. The one for 008 must stay.
    WriteWholeFile("rep900old.tmp", "old");
    WriteWholeFile("rep008.tmp", "other series");
    StartDialog();
    Click(IDC_DAILY);
    PressOk();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ReportFilesLeft(), std::vector<std::string>{"rep008.tmp"});
    // The Save As output was reached with the finished report.
    EXPECT_EQ(ReadWholeFile("saved.txt").rfind("Statistics for ", 0), 0u);
}

TEST_F(ReportRunTest, SavedChoicesAreRestored) {
    WriteSampleSeries();
    // Every word differs from what a fresh dialog would save, so a choice that is not restored
    // shows up as its default.
    WriteWholeFile("report.ini", Words({2, 0, 0, 3, 0, 1, 1, 0, 1, 1, 1}));
    StartDialog();
    EXPECT_EQ(ReportRequest.period, ReportPeriod::MultipleMonths);
    EXPECT_EQ(Checked(IDC_MULTIPLE_MONTHS), 1);
    EXPECT_EQ(Checked(IDC_ONE_MONTH), 0);
    EXPECT_TRUE(Visible(IDC_MONTHLY_TOTALS));
    EXPECT_TRUE(Visible(IDC_FIRST_MONTH));
    EXPECT_FALSE(Visible(IDC_ONE_MONTH_LABEL));
    EXPECT_EQ(Checked(IDC_TOTALS_LAST), 1);
    EXPECT_EQ(Checked(IDC_CATEGORY_ROW), 1);
    EXPECT_EQ(Checked(IDC_TAB_SEPARATED), 1);
    EXPECT_EQ(Checked(IDC_CAPTIONED), 0);
    EXPECT_EQ(Checked(IDC_PERIOD_TOTAL), 0);
    EXPECT_EQ(Checked(IDC_DAILY), 1);
    EXPECT_EQ(Checked(IDC_MONTHLY_TOTALS), 1);
    EXPECT_EQ(Checked(IDC_TO_FILE), 0);
    EXPECT_EQ(Checked(IDC_TO_NOTEPAD), 1);
    EXPECT_EQ(Checked(IDC_TO_CLIPBOARD), 1);
    EXPECT_EQ(Checked(IDC_TO_PRINTER), 1);
}

TEST_F(ReportRunTest, EightByteSettingsFile) {
    WriteSampleSeries();
    WriteWholeFile("report.ini", Words({3, 0, 0, 2}));
    StartDialog();
    EXPECT_EQ(Checked(IDC_OTHER_PERIOD), 1);
    EXPECT_FALSE(Visible(IDC_LAST_MONTH));
    EXPECT_EQ(Control(IDC_HINT).text, " Enter dates in numerical  mm/dd/yy  format.");
    EXPECT_EQ(Checked(IDC_TOTALS_LAST), 1);
    EXPECT_EQ(Checked(IDC_CATEGORY_ROW), 1);
    EXPECT_EQ(Checked(IDC_COMMA_SEPARATED), 1);
    // These seven have no word in an 8 byte file and come up unchecked, even period total and
    // file, which are checked when there is no report.ini at all.
    for (int id : {IDC_PERIOD_TOTAL, IDC_DAILY, IDC_MONTHLY_TOTALS, IDC_TO_FILE, IDC_TO_NOTEPAD,
                   IDC_TO_CLIPBOARD, IDC_TO_PRINTER}) {
        EXPECT_EQ(Checked(id), 0) << id;
    }
}

TEST_F(ReportRunTest, PeriodOutsideItsSetRunsAsTheDialogShows) {
    WriteSampleSeries();
    // Period 7 and format 9 match no button, so both fall back to 1; the other words are allowed
    // values.
    WriteWholeFile("report.ini", Words({7, 1, 1, 9, 1, 0, 0, 1, 0, 0, 0}));
    StartDialog();
    EXPECT_EQ(Checked(IDC_ONE_MONTH), 1);
    EXPECT_EQ(Checked(IDC_CAPTIONED), 1);
    EXPECT_EQ(ReportRequest.period, ReportPeriod::OneMonth);
    EXPECT_EQ(ReportRequest.format, ReportFormat::Captioned);
    PressOk();
    EXPECT_TRUE(Boxes().empty());
    // The run saves the corrected values, so the file no longer holds the 7 and the 9.
    EXPECT_EQ(ReadWholeFile("report.ini"), Words({1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0}));
}

}  // namespace
