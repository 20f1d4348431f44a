// The report dialog's start, series list, month lists and period modes.
#include <string>
#include <vector>

#include "dialog/series_catalogue.h"
#include "dialog_fixture.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"
#include "store/report_request.h"
#include "testing/statistics_files.h"

using namespace platform;

namespace {

using Items = std::vector<std::string>;

// The month lists depend on which data files exist, not on the figures in them, so zero counts
// will do.
MonthCounts NoCounts() {
    return MonthCounts{};
}

// The defaults are checked in the controls and in ReportRequest, since the two have to agree from
// the start. IDC_MONTH_KEYS is among the hidden controls: it holds the sorted month keys and is
// not meant for the user.
TEST_F(ReportDialogTest, StartsInOneMonthModeWithTheDefaults) {
    StartDialog();
    ASSERT_TRUE(dialog_);
    for (int id :
         {IDC_MONTHLY_TOTALS, IDC_FIRST_DAY, IDC_LAST_DAY, IDC_FIRST_MONTH, IDC_FIRST_LABEL,
          IDC_LAST_LABEL, IDC_SERIES_NOTE_1, IDC_SERIES_NOTE_2, IDC_MONTH_KEYS}) {
        EXPECT_FALSE(Visible(id)) << id;
    }
    for (int id : {IDC_LAST_MONTH, IDC_ONE_MONTH_LABEL, IDC_SERIES_LIST}) {
        EXPECT_TRUE(Visible(id)) << id;
    }
    for (int id : {IDC_ONE_MONTH, IDC_PERIOD_TOTAL, IDC_TO_FILE, IDC_TOTALS_FIRST,
                   IDC_CATEGORY_COLUMN, IDC_CAPTIONED}) {
        EXPECT_EQ(Checked(id), 1) << id;
    }
    for (int id : {IDC_MULTIPLE_MONTHS, IDC_OTHER_PERIOD, IDC_DAILY, IDC_MONTHLY_TOTALS,
                   IDC_TO_NOTEPAD, IDC_TO_CLIPBOARD, IDC_TO_PRINTER, IDC_TOTALS_LAST,
                   IDC_CATEGORY_ROW, IDC_COMMA_SEPARATED, IDC_TAB_SEPARATED}) {
        EXPECT_EQ(Checked(id), 0) << id;
    }
    EXPECT_EQ(Control(IDC_HINT).text, "");
    EXPECT_EQ(Control(IDC_FIRST_DAY).limit, 8);
    EXPECT_EQ(Control(IDC_LAST_DAY).limit, 8);
    EXPECT_EQ(Control(IDC_SERIES_LIST).items, Items{"Series 000:  Default Series"});
    EXPECT_EQ(Control(IDC_SERIES_LIST).selection, 0);
    EXPECT_EQ(ReportRequest.period, ReportPeriod::OneMonth);
    EXPECT_STREQ(ReportRequest.seriesDigits, "000");
    EXPECT_TRUE(Boxes().empty());
}

// The notes say that the selected series is the one the statistics buttons use, so they follow the
// selection: shown for series 5, hidden for 900, shown again for 5. The series number in the
// request must change with the list at once.
TEST_F(ReportDialogTest, TalloIniPreselectsItsSeriesAndShowsTheNotes) {
    WriteTalloIni(5, 0);
    WriteSeriesDefinition(5, "Front Desk", {"Calls"});
    WriteSeriesDefinition(900, "Sample Statistics Series", {"Orders"});
    StartDialog();
    EXPECT_EQ(Control(IDC_SERIES_LIST).items,
              (Items{"Series 000:  Default Series", "Series 005:  Front Desk",
                     "Series 900:  Sample Statistics Series"}));
    EXPECT_EQ(Control(IDC_SERIES_LIST).selection, 1);
    EXPECT_TRUE(Visible(IDC_SERIES_NOTE_1));
    EXPECT_TRUE(Visible(IDC_SERIES_NOTE_2));
    EXPECT_EQ(ReportRequest.seriesNumber, 5);

    SelectPrefix(IDC_SERIES_LIST, "Series 900");
    EXPECT_FALSE(Visible(IDC_SERIES_NOTE_1));
    EXPECT_FALSE(Visible(IDC_SERIES_NOTE_2));
    EXPECT_EQ(ReportRequest.seriesNumber, 900);
    EXPECT_STREQ(ReportRequest.seriesDigits, "900");

    SelectPrefix(IDC_SERIES_LIST, "Series 005");
    EXPECT_TRUE(Visible(IDC_SERIES_NOTE_1));
    EXPECT_TRUE(Visible(IDC_SERIES_NOTE_2));
}

// When the command line asks for a series other than the one in tallo.ini, the notes stay away for
// the whole session, even after the user selects series 005 itself. Compare the test above, where
// returning to it shows them again.
TEST_F(ReportDialogTest, CommandLineSeriesOtherThanTheButtonsSeries) {
    WriteTalloIni(5, 0);
    WriteSeriesDefinition(5, "Front Desk", {"Calls"});
    WriteSeriesDefinition(900, "Sample Statistics Series", {"Orders"});
    CommandLineOptions.requestedSeries = 900;
    StartDialog();
    EXPECT_EQ(Control(IDC_SERIES_LIST).selection, 2);
    EXPECT_FALSE(Visible(IDC_SERIES_NOTE_1));
    SelectPrefix(IDC_SERIES_LIST, "Series 005");
    EXPECT_FALSE(Visible(IDC_SERIES_NOTE_1));
}

// A series on the command line does not suppress the notes by itself; here it matches tallo.ini,
// and they are shown.
TEST_F(ReportDialogTest, CommandLineSeriesThatIsTheButtonsSeries) {
    WriteTalloIni(900, 0);
    WriteSeriesDefinition(900, "Sample Statistics Series", {"Orders"});
    CommandLineOptions.requestedSeries = 900;
    StartDialog();
    EXPECT_TRUE(Visible(IDC_SERIES_NOTE_1));
    EXPECT_TRUE(Visible(IDC_SERIES_NOTE_2));
}

// A series asked for by number must exist. Without its definition the program reports that and
// closes its main window, where a missing series from tallo.ini just falls back to the default
// one.
TEST_F(ReportDialogTest, CommandLineSeriesWithoutDefinitionEndsTheProgram) {
    CommandLineOptions.requestedSeries = 7;
    StartDialog();
    std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Series 7 Initialization File Not Found.\r\n\nNonexistent Statistics Series called "
              "in command line.");
    EXPECT_EQ(boxes[0].icon, MB_ICONEXCLAMATION);
    // The box needs an owner window, so the main window must exist before the series is checked.
    EXPECT_EQ(backend_.messageBoxes[0].owner == HWND{}, false);
    EXPECT_FALSE(IsWindow(MainWindow));
    // The global handle has to be cleared together with the window, so that later code does not
    // use a dialog that is gone.
    EXPECT_FALSE(ReportDialog);
}

// Series 0 has no definition file, and asking for it must not bring the message about a missing
// one. The other series is there to show that it is not selected instead.
TEST_F(ReportDialogTest, CommandLineDefaultSeries) {
    WriteSeriesDefinition(900, "Sample Statistics Series", {"Orders"});
    CommandLineOptions.requestedSeries = 0;
    StartDialog();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Control(IDC_SERIES_LIST).selection, 0);
    EXPECT_EQ(ReportRequest.seriesNumber, 0);
}

// With the default line left out, the list starts with series 005, so selection 0 means series 5
// here.
TEST_F(ReportDialogTest, HiddenDefaultSeries) {
    WriteTalloIni(5, 1);
    WriteSeriesDefinition(5, "Front Desk", {"Calls"});
    StartDialog();
    EXPECT_EQ(Control(IDC_SERIES_LIST).items, Items{"Series 005:  Front Desk"});
    EXPECT_EQ(Control(IDC_SERIES_LIST).selection, 0);
}

// tallo.ini names series 6, which has no file. Hiding the default as well would leave the dialog
// without a current series, so its line stays and is selected, and no message appears.
TEST_F(ReportDialogTest, HiddenDefaultSeriesStaysWhenTheCurrentSeriesHasNoFile) {
    WriteTalloIni(6, 1);
    WriteSeriesDefinition(5, "Front Desk", {"Calls"});
    StartDialog();
    EXPECT_EQ(Control(IDC_SERIES_LIST).items,
              (Items{"Series 000:  Default Series", "Series 005:  Front Desk"}));
    EXPECT_EQ(Control(IDC_SERIES_LIST).selection, 0);
    EXPECT_EQ(ReportRequest.seriesNumber, 0);
    EXPECT_TRUE(Boxes().empty());
}

// A definition file that is there but cannot be read counts as missing: no line of its own,
// and the series is not preselected.
TEST_F(ReportDialogTest, UnreadableDefinitionOfTheButtonsSeries) {
    WriteTalloIni(5, 1);
    WriteSeriesDefinition(5, "Front Desk", {"Calls"});
    InjectFault("dos-open", 2);  // tallo.ini opens, ser005.ini does not
    StartDialog();
    ClearFaults();
    // The default line stays despite the hide flag, because series 5 cannot be used and something
    // must be selected.
    EXPECT_EQ(Control(IDC_SERIES_LIST).items, Items{"Series 000:  Default Series"});
    EXPECT_EQ(Control(IDC_SERIES_LIST).selection, 0);
    EXPECT_EQ(ReportRequest.seriesNumber, 0);
    EXPECT_STREQ(ReportRequest.seriesDigits, "000");
    EXPECT_TRUE(Boxes().empty());
}

// The file exists but cannot be opened, and the result must be the same message and the same end
// of the program as for a file that is not there.
TEST_F(ReportDialogTest, UnreadableDefinitionOfTheCommandLineSeries) {
    WriteSeriesDefinition(5, "Front Desk", {"Calls"});
    CommandLineOptions.requestedSeries = 5;
    InjectFault("dos-open", 2);  // the attempt on the missing tallo.ini counts too
    StartDialog();
    ClearFaults();
    std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Series 5 Initialization File Not Found.\r\n\nNonexistent Statistics Series called "
              "in command line.");
    EXPECT_FALSE(IsWindow(MainWindow));
}

TEST_F(ReportDialogTest, LongSeriesNameShowsItsFirst38Characters) {
    std::string name(45, 'N');
    WriteSeriesDefinition(12, name, {"Calls"});
    StartDialog();
    EXPECT_EQ(Control(IDC_SERIES_LIST).items[1], "Series 012:  " + std::string(38, 'N'));
}

// A zero byte first in the file ends the name before it begins: nothing is left to drop.
TEST_F(ReportDialogTest, NameStartingWithAZeroByteIsEmpty) {
    // The length 9 is needed because the text starts with a zero byte; built from a plain C string
    // it would be empty, and the test would write an empty file.
    WriteWholeFile("ser012.ini", std::string("\0Calls\n\x03\0", 9));
    StartDialog();
    EXPECT_EQ(Control(IDC_SERIES_LIST).items[1], "Series 012:  ");
}

// A definition file whose first line cannot be read counts as missing, like one that cannot be
// opened; an empty file is listed with an empty name.
TEST_F(ReportDialogTest, DefinitionThatFailsToReadIsNotListed) {
    WriteSeriesDefinition(12, "Visitors", {"Calls"});
    WriteWholeFile("ser013.ini", "");
    InjectFault("dos-read", 1);  // the first line of ser012.ini
    StartDialog();
    // The failed read drops series 012 alone. The listing goes on to the next file, whose missing
    // first line is no error and gives an empty name.
    EXPECT_EQ(Control(IDC_SERIES_LIST).items,
              (Items{"Series 000:  Default Series", "Series 013:  "}));
}

// A file name needs exactly three digits to count as a definition. Number 000 belongs to the
// built-in default line, so ser000.ini must not add a second line or replace its name.
TEST_F(ReportDialogTest, NamesWithoutThreeDigitsAndSeriesZeroAreNotListed) {
    WriteWholeFile("ser5.ini", "Five\n");
    WriteWholeFile("ser000.ini", "Zero\n");
    WriteWholeFile("serabc.ini", "Letters\n");
    StartDialog();
    EXPECT_EQ(Control(IDC_SERIES_LIST).items, Items{"Series 000:  Default Series"});
}

TEST_F(ReportDialogTest, FixedSeriesShowsTheAmpersandItself) {
    WriteTalloIni(5, 0);
    WriteSeriesDefinition(5, "Sales & Returns", {"Calls"});
    CommandLineOptions.seriesFixed = 1;
    StartDialog();
    EXPECT_EQ(Control(IDC_SERIES_NOTE_1).text, "Series 005:  Sales && Returns");
    EXPECT_TRUE(Visible(IDC_SERIES_NOTE_1));
    EXPECT_FALSE(Visible(IDC_SERIES_NOTE_2));
    EXPECT_FALSE(Visible(IDC_SERIES_LIST));
}

// A fixed series is shown in the place of the first note and obeys the same rule as the notes: it
// is visible when it is the series from tallo.ini. Here 900 is fixed and tallo.ini names 5, so
// nothing about the series appears.
TEST_F(ReportDialogTest, FixedSeriesOtherThanTheButtonsSeriesHidesAllThree) {
    WriteTalloIni(5, 0);
    WriteSeriesDefinition(5, "Front Desk", {"Calls"});
    WriteSeriesDefinition(900, "Sample", {"Orders"});
    CommandLineOptions.requestedSeries = 900;
    CommandLineOptions.seriesFixed = 1;
    StartDialog();
    EXPECT_FALSE(Visible(IDC_SERIES_NOTE_1));
    EXPECT_FALSE(Visible(IDC_SERIES_NOTE_2));
    EXPECT_FALSE(Visible(IDC_SERIES_LIST));
}

// The room is 74 characters, 13 of them taken by "Series 005:  ". With 38 ampersands, 30 pairs
// bring the text to 73; another pair would need 75, so it is dropped whole rather than cut to a
// lone ampersand. With 59 letters the text is at 72, the pair fills it to 74, and the y is lost.
TEST(ReportFixedSeries, AmpersandsAreDoubledWithinRoom) {
    struct Case {
        std::string line, text;
    } cases[] = {
        {"Series 005:  A&B", "Series 005:  A&&B"},
        {"Series 005:  " + std::string(38, '&'), "Series 005:  " + std::string(60, '&')},
        // A pair that would not fit is left out whole.
        {"Series 005:  " + std::string(60, 'x') + "&", "Series 005:  " + std::string(60, 'x')},
        // The last pair fits exactly; after it nothing more does.
        {"Series 005:  " + std::string(59, 'x') + "&y",
         "Series 005:  " + std::string(59, 'x') + "&&"},
        {"Series 005:  " + std::string(58, 'x') + "&",
         "Series 005:  " + std::string(58, 'x') + "&&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // One more than the room for text, for the closing zero.
        char text[FIXED_SERIES_CHARS + 1];
        FixedSeriesText(c.line.c_str(), text);
        EXPECT_EQ(std::string(text), c.text);
        EXPECT_LE(std::string(text).size(), 74u);
    }
}

TEST_F(ReportDialogTest, MonthListsLatestFirstWithTheDefaultSelection) {
    WriteSeriesDefinition(900, "Sample", {"Orders"});
    WriteMonthData(900, 11, 1995, NoCounts());
    WriteMonthData(900, 12, 1995, NoCounts());
    WriteMonthData(900, 1, 1996, NoCounts());
    CommandLineOptions.requestedSeries = 900;
    struct Case {
        DosDate today;
        int lastSelection, firstSelection;
    } cases[] = {
        {{1996, 2, 10, 6}, 0, 1},  // previous month 01/96 has data
        {{1996, 6, 10, 1}, 0, 1},  // 05/96 has none: the latest month
        {{1996, 1, 15, 1}, 1, 2},  // 12/95
        {{1995, 12, 1, 5}, 2, 2},  // 11/95 is the earliest: both lists select it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.today.month << "/" << c.today.year);
        // Has to be set before the start, since the default months are worked out from it when the
        // dialog opens.
        backend_.today = c.today;
        StartDialog();
        Items labels{"     01 / 96", "     12 / 95", "     11 / 95"};
        EXPECT_EQ(Control(IDC_LAST_MONTH).items, labels);
        EXPECT_EQ(Control(IDC_FIRST_MONTH).items, labels);
        // The hidden list is sorted upwards by key, the two visible lists run downwards from the
        // latest month.
        EXPECT_EQ(Control(IDC_MONTH_KEYS).items, (Items{"199511", "199512", "199601"}));
        EXPECT_EQ(Control(IDC_LAST_MONTH).selection, c.lastSelection);
        EXPECT_EQ(Control(IDC_FIRST_MONTH).selection, c.firstSelection);
        // Ends this case's dialog so that the next one starts anew with its own date.
        DestroyWindow(MainWindow);
    }
}

// The order must follow the full year. Sorted by the two digits in the file names, 89 would come
// before 90 and 99 and end up as the oldest month; as 208901 it is the latest.
TEST_F(ReportDialogTest, YearDigits89AreTheLatest) {
    WriteSeriesDefinition(900, "Sample", {"Orders"});
    WriteMonthData(900, 1, 2089, NoCounts());
    WriteMonthData(900, 12, 1999, NoCounts());
    WriteMonthData(900, 3, 1990, NoCounts());
    CommandLineOptions.requestedSeries = 900;
    StartDialog();
    EXPECT_EQ(Control(IDC_MONTH_KEYS).items, (Items{"199003", "199912", "208901"}));
    EXPECT_EQ(Control(IDC_LAST_MONTH).items,
              (Items{"     01 / 89", "     12 / 99", "     03 / 90"}));
}

// The month file on disk belongs to series 5 and must not appear under series 900. Both visible
// lists then have no selection.
TEST_F(ReportDialogTest, SeriesWithoutDataHasEmptyLists) {
    WriteSeriesDefinition(900, "Sample", {"Orders"});
    WriteMonthData(5, 1, 1996, NoCounts());
    CommandLineOptions.requestedSeries = 900;
    StartDialog();
    EXPECT_TRUE(Control(IDC_LAST_MONTH).items.empty());
    EXPECT_EQ(Control(IDC_LAST_MONTH).selection, -1);
    EXPECT_EQ(Control(IDC_FIRST_MONTH).selection, -1);
}

// Goes through the three modes and back to see that each shows its own controls and hides those of
// the mode before it. The two labels are shared by Multiple Months and Other, so their text has to
// change with the mode, not just their visibility.
TEST_F(ReportDialogTest, PeriodModes) {
    StartDialog();
    Click(IDC_MULTIPLE_MONTHS);
    EXPECT_EQ(ReportRequest.period, ReportPeriod::MultipleMonths);
    for (int id :
         {IDC_MONTHLY_TOTALS, IDC_FIRST_MONTH, IDC_LAST_MONTH, IDC_FIRST_LABEL, IDC_LAST_LABEL}) {
        EXPECT_TRUE(Visible(id)) << id;
    }
    for (int id : {IDC_FIRST_DAY, IDC_LAST_DAY, IDC_ONE_MONTH_LABEL}) {
        EXPECT_FALSE(Visible(id)) << id;
    }
    EXPECT_EQ(Control(IDC_FIRST_LABEL).text, "First Month");
    EXPECT_EQ(Control(IDC_LAST_LABEL).text, "Last Month");
    // A mode change sets the hint to a single blank, whereas at the start it is empty.
    EXPECT_EQ(Control(IDC_HINT).text, " ");

    Click(IDC_OTHER_PERIOD);
    EXPECT_EQ(ReportRequest.period, ReportPeriod::DateRange);
    for (int id : {IDC_FIRST_DAY, IDC_LAST_DAY, IDC_FIRST_LABEL, IDC_LAST_LABEL}) {
        EXPECT_TRUE(Visible(id)) << id;
    }
    for (int id : {IDC_MONTHLY_TOTALS, IDC_FIRST_MONTH, IDC_LAST_MONTH, IDC_ONE_MONTH_LABEL}) {
        EXPECT_FALSE(Visible(id)) << id;
    }
    EXPECT_EQ(Control(IDC_FIRST_LABEL).text, "   First Day");
    EXPECT_EQ(Control(IDC_LAST_LABEL).text, " Last Day");
    EXPECT_EQ(Control(IDC_HINT).text, " Enter dates in numerical  mm/dd/yy  format.");

    Type(IDC_FIRST_DAY, "3/15/96");
    Click(IDC_ONE_MONTH);
    EXPECT_EQ(ReportRequest.period, ReportPeriod::OneMonth);
    for (int id : {IDC_LAST_MONTH, IDC_ONE_MONTH_LABEL}) {
        EXPECT_TRUE(Visible(id)) << id;
    }
    for (int id : {IDC_MONTHLY_TOTALS, IDC_FIRST_MONTH, IDC_FIRST_DAY, IDC_LAST_DAY,
                   IDC_FIRST_LABEL, IDC_LAST_LABEL}) {
        EXPECT_FALSE(Visible(id)) << id;
    }
    EXPECT_EQ(Control(IDC_HINT).text, " ");
    Click(IDC_OTHER_PERIOD);
    // Leaving the mode hides the day fields without clearing them, so the typed date is there
    // again on return.
    EXPECT_EQ(Control(IDC_FIRST_DAY).text, "3/15/96");
}

// The radio buttons write to ReportRequest when they are clicked, without waiting for OK. Choosing
// one of a pair must also undo the other's value, as the last step shows by going back to columns.
TEST_F(ReportDialogTest, RadioChoicesFollowAtOnce) {
    StartDialog();
    Click(IDC_TAB_SEPARATED);
    EXPECT_EQ(ReportRequest.format, ReportFormat::TabSeparated);
    Click(IDC_COMMA_SEPARATED);
    EXPECT_EQ(ReportRequest.format, ReportFormat::CommaSeparated);
    Click(IDC_CATEGORY_ROW);
    EXPECT_EQ(ReportRequest.categoryPerColumn, 0);
    Click(IDC_TOTALS_LAST);
    EXPECT_EQ(ReportRequest.totalsFirst, 0);
    Click(IDC_CATEGORY_COLUMN);
    EXPECT_EQ(ReportRequest.categoryPerColumn, 1);
}

TEST_F(ReportDialogTest, MainWindowFitsTheDialogAndIsCentred) {
    StartDialog();
    RECT window, inside;
    GetWindowRect(MainWindow, &window);
    GetWindowRect(dialog_, &inside);
    EXPECT_EQ(window.right - window.left, inside.right - inside.left);
    // Width and bottom edge have to match the dialog. The top is not compared, so the main window
    // may be taller than the dialog inside it.
    EXPECT_EQ(window.bottom, inside.bottom);
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(window.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
}

// The close command goes to the dialog, not to the main window, and still has to take the main
// window down; closing the inner window alone would leave an empty frame.
TEST_F(ReportDialogTest, CloseCommandToTheDialogEndsTheProgram) {
    StartDialog();
    SendMessage(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(MainWindow));
    EXPECT_FALSE(ReportDialog);
}

// The Exit button has to leave the same state as the close command: no main window and a cleared
// dialog handle.
TEST_F(ReportDialogTest, ExitEndsTheProgram) {
    StartDialog();
    Click(IDC_EXIT);
    EXPECT_FALSE(IsWindow(MainWindow));
    EXPECT_FALSE(ReportDialog);
}

}  // namespace
