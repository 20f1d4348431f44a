// The report dialog through scenarios on the headless backend: its start, series list, month
// lists, the run sequence's checks and questions, report.ini and the report files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_scenarios.h"
#include "run_report_texts.h"

namespace {

using namespace report_scenarios;
using namespace run_report_texts;

// Returns the texts of a dumped list's lines in their order. A null control and one without
// "items" both give an empty vector, so a comparison with an empty list cannot tell a control that
// is absent from a list that has no lines.
std::vector<std::string> Items(const JsonValue* control) {
    std::vector<std::string> items;
    if (control != nullptr && control->Find("items") != nullptr) {
        for (const JsonValue& item : control->Find("items")->AsArray()) {
            items.push_back(item.AsString());
        }
    }
    return items;
}

// False stands for a hidden control and also for one that is not in the dump, so EXPECT_FALSE on
// this passes for a mistyped id too. A control that is found must have a "visible" member, which
// is read without a check.
bool IsVisible(const ScenarioRun& run, int id) {
    const JsonValue* control = DumpedControl(run, id);
    return control != nullptr && control->Find("visible")->AsBool();
}

// Series 900 with data for 11/95, 12/95 and 01/96.
ScenarioOptions SampleSeries(std::vector<std::string> arguments = {"/900"}) {
    ScenarioOptions options;
    options.arguments = std::move(arguments);
    // The definition has to stay in front of the month files: QuestionsOfTheRun replaces files[0]
    // to give the series other captions.
    options.files = {SeriesFile(900, "Sample Statistics Series"), MonthFile(900, 11, 1995),
                     MonthFile(900, 12, 1995), MonthFile(900, 1, 1996)};
    return options;
}

// Started without arguments or files, so the dialog shows its built-in defaults: One Month, totals
// for the period, captions, and saving as a text file. The controls of the other two period modes
// are there but hidden.
TEST(ReportDialogScenario, DumpAfterStartShowsTheOneMonthMode) {
    ScenarioRun run = RunReportProgram("dump\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    struct Expected {
        int id;
        const char* kind;
        const char* text;
        bool visible;
        int checked;  // -1: no check state
    } expected[] = {
        {1, "button", "OK", true, 0},
        {270, "button", "Exit", true, 0},
        {113, "button", "Help", true, 0},
        {111, "radio", "One Month", true, 1},
        {114, "radio", "Multiple Months", true, 0},
        {115, "radio", "Other", true, 0},
        {127, "combobox", "Series 000:  Default Series", true, -1},
        {371, "static", "(Series now selected is the same one used", false, -1},
        {372, "static", "for the statistics buttons -- the usual choice)", false, -1},
        {117, "checkbox", "Total for Period", true, 1},
        {116, "checkbox", "Daily Statistics", true, 0},
        {119, "checkbox", "Each Monthly Total", false, 0},
        {521, "static", "First Month", false, -1},
        {110, "combobox", "", false, -1},
        {525, "static", "Last Month", false, -1},
        {130, "combobox", "", true, -1},
        {528, "static", "", true, -1},
        {128, "edit", "", false, -1},
        {129, "edit", "", false, -1},
        {123, "radio", "Totals First", true, 1},
        {124, "radio", "Totals Last", true, 0},
        {121, "radio", "Each Statistic Category is a Column", true, 1},
        {122, "radio", "Each Statistic Category is a Row", true, 0},
        {105, "checkbox", "Save as Text File", true, 1},
        {134, "checkbox", "Print", true, 0},
        {107, "checkbox", "Display in Notepad", true, 0},
        {108, "checkbox", "Place in Clipboard", true, 0},
        {101, "radio", "Statistics with Date && Category Captions", true, 1},
        {103, "radio", "Statistics Only, Comma Separated Values", true, 0},
        {104, "radio", "Statistics Only, Tab Separated Values", true, 0},
        {133, "listbox", "", false, -1},
        {633, "static", "Select Month of Report:", true, -1},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const JsonValue* control = DumpedControl(run, e.id);
        ASSERT_NE(control, nullptr) << run.Summary();
        EXPECT_EQ(control->StringOf("kind"), e.kind);
        // The text of a combo box or list box row is not compared, so the series line given for
        // 127 in the table has no effect here. The items are checked on their own after the loop.
        if (std::string(e.kind) != "combobox" && std::string(e.kind) != "listbox") {
            EXPECT_EQ(control->StringOf("text"), e.text);
        }
        EXPECT_EQ(control->Find("visible")->AsBool(), e.visible);
        if (e.checked >= 0) {
            EXPECT_EQ(control->NumberOf("checked"), e.checked);
        }
    }
    EXPECT_EQ(Items(DumpedControl(run, 127)),
              std::vector<std::string>{"Series 000:  Default Series"});
    EXPECT_EQ(DumpedControl(run, 127)->NumberOf("selection"), 0);
    // Eight characters are just enough for the longest form with two-digit parts, such as
    // 12/31/95.
    EXPECT_EQ(DumpedControl(run, 128)->NumberOf("limit"), 8);
    EXPECT_EQ(DumpedControl(run, 129)->NumberOf("limit"), 8);
    // A selection of -1 means that no line is selected; without month files the list has nothing
    // to select.
    EXPECT_EQ(DumpedControl(run, 130)->NumberOf("selection"), -1);
}

// No series is given on the command line, so the preselection comes from tallo.ini, which names
// series 5. The script then leaves that series and returns to it, which must hide the notes and
// bring them back.
TEST(ReportDialogScenario, TalloIniSeriesAndItsNotes) {
    ScenarioOptions options;
    options.files = {TalloIniFile(5), SeriesFile(5, "Front Desk"),
                     SeriesFile(900, "Sample Statistics Series")};
    ScenarioRun run = RunReportProgram(
        "dump\nselect 127 \"Series 900\"\ndump\nselect 127 \"Series 005\"\ndump\n", options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    std::vector<JsonValue> dumps = run.Events("dump");
    ASSERT_EQ(dumps.size(), 3u);
    std::vector<bool> notes;
    // The show events keep the history of control 371, while a dump tells its state at one moment.
    // Three entries in the right order prove that the note was switched once at the start and once
    // for each of the two selections. The window filter keeps equal ids in other windows out.
    for (const JsonValue& show : run.Events("show")) {
        if (show.StringOf("window") == "200" && show.NumberOf("id") == 371) {
            notes.push_back(show.Find("visible")->AsBool());
        }
    }
    // Shown at the start, hidden for series 900, shown again for series 5.
    EXPECT_EQ(notes, (std::vector<bool>{true, false, true})) << run.Summary();
    EXPECT_EQ(Items(DumpedControl(run, 127)),
              (std::vector<std::string>{"Series 000:  Default Series", "Series 005:  Front Desk",
                                        "Series 900:  Sample Statistics Series"}));
    // The default series takes index 0 and the others follow by number, so series 005 is at index
    // 1 and series 900 at index 2.
    EXPECT_EQ(DumpedControl(run, 127)->NumberOf("selection"), 1);
    EXPECT_TRUE(IsVisible(run, 372));
}

TEST(ReportDialogScenario, SeriesCatalogueCases) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> items;
        int selection;
        bool notes;
    } cases[] = {
        {"no tallo.ini, series on the command line",
         {"/900"},
         {SeriesFile(5, "Front Desk"), SeriesFile(900, "Sample")},
         {"Series 000:  Default Series", "Series 005:  Front Desk", "Series 900:  Sample"},
         2,
         false},
        {"no tallo.ini, no command line",
         {},
         {SeriesFile(5, "Front Desk")},
         {"Series 000:  Default Series", "Series 005:  Front Desk"},
         0,
         false},
        {"default series hidden",
         {},
         {TalloIniFile(5, 1), SeriesFile(5, "Front Desk")},
         {"Series 005:  Front Desk"},
         0,
         true},
        {"default series hidden, current series without a file",
         {},
         {TalloIniFile(6, 1), SeriesFile(5, "Front Desk")},
         {"Series 000:  Default Series", "Series 005:  Front Desk"},
         0,
         false},
        {"45-character name",
         {"/12"},
         {SeriesFile(12, std::string(45, 'N'))},
         {"Series 000:  Default Series", "Series 012:  " + std::string(38, 'N')},
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioOptions options;
        options.arguments = c.arguments;
        options.files = c.files;
        ScenarioRun run = RunReportProgram("dump\n", options);
        ASSERT_EQ(run.exitStatus, 0) << run.Summary();
        // Falling back to the default series is silent: a series named in tallo.ini but without a
        // file brings no message, unlike one asked for on the command line.
        EXPECT_TRUE(run.Events("messagebox").empty()) << BoxesOf(run);
        // In the long-name case the line is cut to 51 characters, 13 for "Series 012:  " and 38 of
        // the 45 in the name.
        EXPECT_EQ(Items(DumpedControl(run, 127)), c.items);
        EXPECT_EQ(DumpedControl(run, 127)->NumberOf("selection"), c.selection);
        EXPECT_EQ(IsVisible(run, 371), c.notes);
    }
}

// With /r the series cannot be changed: the list and the second note are hidden, and control 371
// carries the series line in place of its usual note. Series 5 is also the one in tallo.ini, which
// the line needs to be visible.
TEST(ReportDialogScenario, FixedSeriesWithAnAmpersand) {
    ScenarioOptions options;
    options.arguments = {"/5", "/r"};
    options.files = {TalloIniFile(5), SeriesFile(5, "Sales & Returns")};
    ScenarioRun run = RunReportProgram("dump\n", options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    // A static control takes a single ampersand as the mark of an access key and does not draw it,
    // so the name must be doubled to "&&" to appear on screen as "Sales & Returns".
    EXPECT_EQ(DumpedControl(run, 371)->StringOf("text"), "Series 005:  Sales && Returns");
    EXPECT_TRUE(IsVisible(run, 371));
    EXPECT_FALSE(IsVisible(run, 372));
    EXPECT_FALSE(IsVisible(run, 127));
}

// The last month defaults to the month before today if that month has data, and otherwise to the
// latest one. The first month is the next older line, or the same line when there is none older.
// On 1996-01-15 the month before is 12/95 at index 1, so the first month is 11/95 at index 2; on
// 1996-06-15 there is no 05/96, so the indexes are 0 and 1.
TEST(ReportDialogScenario, MonthListsOnGivenDates) {
    struct Case {
        const char* date;
        std::vector<std::pair<std::string, std::string>> months;
        std::vector<std::string> labels;
        int last, first;
    } cases[] = {
        {"1996-02-10",
         {MonthFile(900, 11, 1995), MonthFile(900, 12, 1995), MonthFile(900, 1, 1996)},
         {"     01 / 96", "     12 / 95", "     11 / 95"},
         0,
         1},
        {"1996-06-15",
         {MonthFile(900, 11, 1995), MonthFile(900, 12, 1995), MonthFile(900, 1, 1996)},
         {"     01 / 96", "     12 / 95", "     11 / 95"},
         0,
         1},
        {"1996-01-15",
         {MonthFile(900, 11, 1995), MonthFile(900, 12, 1995), MonthFile(900, 1, 1996)},
         {"     01 / 96", "     12 / 95", "     11 / 95"},
         1,
         2},
        {"1996-02-10", {MonthFile(900, 11, 1995)}, {"     11 / 95"}, 0, 0},
        {"2089-02-10",
         {MonthFile(900, 1, 2089), MonthFile(900, 12, 1999), MonthFile(900, 3, 1990)},
         {"     01 / 89", "     12 / 99", "     03 / 90"},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        ScenarioOptions options;
        options.arguments = {"/900"};
        options.files = c.months;
        options.files.push_back(SeriesFile(900, "Sample"));
        // The default selection is counted from the current date, so the script fixes the date
        // ahead of the dump.
        ScenarioRun run = RunReportProgram(std::string("date ") + c.date + "\ndump\n", options);
        ASSERT_EQ(run.exitStatus, 0) << run.Summary();
        EXPECT_EQ(Items(DumpedControl(run, 130)), c.labels);
        // The list of first months is hidden in One Month mode, yet it is filled and preselected
        // at the start, ready for a change to Multiple Months.
        EXPECT_EQ(Items(DumpedControl(run, 110)), c.labels);
        EXPECT_EQ(DumpedControl(run, 130)->NumberOf("selection"), c.last);
        EXPECT_EQ(DumpedControl(run, 110)->NumberOf("selection"), c.first);
    }
}

// Each run has other faults as well: no output is chosen, no contents are chosen, and in the third
// mode the typed day "x" is no date. The box is still the one about missing data, so that check
// has to come ahead of the others in the three modes.
TEST(ReportDialogScenario, NoDataComesFirstInEveryMode) {
    ScenarioOptions options;
    options.arguments = {"/900"};
    options.files = {SeriesFile(900, "Sample")};
    ScenarioRun run = RunReportProgram(
        "check 105 off\ncheck 117 off\n"
        "click 1\nanswer OK\n"
        "click 114\nclick 1\nanswer OK\n"
        "click 115\ntype 128 \"x\"\nclick 1\nanswer OK\n",
        options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ExpectBoxes(run, {{NoDataText, "exclamation", "ok"},
                      {NoDataText, "exclamation", "ok"},
                      {NoDataText, "exclamation", "ok"}});
    // An empty text shows that no settings were written, since the runs were stopped before that
    // step.
    EXPECT_EQ(run.ReadWorkFile("report.ini"), "");
}

// Enter has to start the run just as a click on OK does. The default series has no month files
// here, so the no-data box is the proof that the run sequence was reached.
TEST(ReportDialogScenario, EnterKeyRunsTheReport) {
    ScenarioRun run = RunReportProgram("key enter\nanswer OK\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ExpectBoxes(run, {{NoDataText, "exclamation", "ok"}});
}

// Lets several checks fail at once to see which one speaks first. With outputs and contents both
// off, the outputs are named; with the clipboard on, the contents are. In the last run both are
// off again and month 13 is typed as well, and the date warning wins. The order is therefore
// dates, outputs, contents.
TEST(ReportDialogScenario, OrderOfTheChecks) {
    ScenarioRun run = RunReportProgram(
        "date 1996-02-10\n"
        "check 105 off\ncheck 117 off\n"
        "click 1\nanswer OK\n"  // outputs before contents
        "check 108 on\n"
        "click 1\nanswer OK\n"  // then the contents
        "check 108 off\n"
        "click 115\ntype 128 \"13/1/95\"\n"
        "click 1\nanswer OK\n",  // the dates before both
        SampleSeries());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ExpectBoxes(run, {{NoOutputText, "information", "ok"},
                      {NoContentsText, "information", "ok"},
                      {"The date entered in \"First Day\" is not in a recognizable "
                       "\"month/day/year\" format.  Please reenter.",
                       "exclamation", "ok"}});
    EXPECT_EQ(run.ReadWorkFile("report.ini"), "") << "a refused run writes nothing";
}

// One run writes report.ini, and its bytes are given to a second start, which must show the same
// choices. This catches a value that is written in one place and read from another.
TEST(ReportDialogScenario, SettingsAfterARunAndAtTheNextStart) {
    ScenarioRun run = RunReportProgram(
        "date 1996-02-10\n"
        "click 114\ncheck 116 on\nclick 124\nclick 122\nclick 104\ncheck 134 on\n"
        "click 1\nsave out.txt\nprint copies=1\n",
        SampleSeries());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    // On this date the preselected range is 12/95 to 01/96. Both months have data, so the run goes
    // through without a question.
    EXPECT_TRUE(run.Events("messagebox").empty()) << BoxesOf(run);
    std::string saved = run.ReadWorkFile("report.ini");
    // The 2 is Multiple Months, and the two zeros after it come from Totals Last and the category
    // rows. The 3 is the third format, tab separated. Then come the period total and the daily
    // statistics as 1, monthly totals as 0, the text file as 1, Notepad and clipboard as 0, and
    // the printer as 1.
    EXPECT_EQ(saved, SettingsBytes({2, 0, 0, 3, 1, 1, 0, 1, 0, 0, 1}));
    EXPECT_NE(run.ReadWorkFile("out.txt"), "");
    EXPECT_TRUE(ReportFilesLeft(run).empty());

    ScenarioOptions again = SampleSeries();
    again.files.push_back({"report.ini", saved});
    ScenarioRun next = RunReportProgram("dump\n", again);
    ASSERT_EQ(next.exitStatus, 0) << next.Summary();
    EXPECT_EQ(DumpedControl(next, 114)->NumberOf("checked"), 1);
    // A restored mode must also rearrange the dialog, not just set its radio button: the first
    // month and the monthly totals appear, and the One Month label goes.
    EXPECT_TRUE(IsVisible(next, 110));
    EXPECT_TRUE(IsVisible(next, 119));
    EXPECT_FALSE(IsVisible(next, 633));
    EXPECT_EQ(DumpedControl(next, 124)->NumberOf("checked"), 1);
    EXPECT_EQ(DumpedControl(next, 122)->NumberOf("checked"), 1);
    EXPECT_EQ(DumpedControl(next, 104)->NumberOf("checked"), 1);
    EXPECT_EQ(DumpedControl(next, 116)->NumberOf("checked"), 1);
    EXPECT_EQ(DumpedControl(next, 134)->NumberOf("checked"), 1);
}

// With /I the choices in report.ini are used at the start but not written back. The script changes
// the period twice and runs two reports, so a write after either run would alter the first value,
// 3, and show up in the comparison.
TEST(ReportDialogScenario, ReadOnlySettingsStayByteForByte) {
    std::string old = SettingsBytes({3, 1, 1, 2, 1, 0, 0, 1, 0, 1, 0});
    ScenarioOptions options = SampleSeries({"/900", "/I"});
    options.files.push_back({"report.ini", old});
    ScenarioRun run = RunReportProgram(
        "date 1996-02-10\ndump\nclick 111\nclick 1\nsave out.txt\nclick 114\nclick 1\nsave "
        "cancel\nanswer OK\n",
        options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    EXPECT_EQ(DumpedControl(run, 115)->NumberOf("checked"), 1) << "opens with the file's choices";
    ExpectBoxes(run, {{"Report was not saved to file.", "information", "ok"}});
    EXPECT_EQ(run.ReadWorkFile("report.ini"), old);
    // The clipboard choice comes from the file and holds for both runs. The copy is made before
    // the save dialog, so the cancelled save in the second run does not take it away.
    EXPECT_EQ(run.Events("clipboard").size(), 2u);
}

// The gap lies inside the data: 11/95 and 1/96 exist, 12/95 does not. The first and last month of
// the data do not reveal it, so the question comes after the report has been generated. Cancel
// then has to stop the outputs and clear the report files away.
TEST(ReportDialogScenario, MissingMonthInMultipleMonthsIsAskedAfterGeneration) {
    ScenarioOptions options;
    options.arguments = {"/900"};
    options.files = {SeriesFile(900, "Sample"),
                     MonthFile(900, 11, 1995),
                     MonthFile(900, 1, 1996),
                     {"rep900old.tmp", "stale"}};
    ScenarioRun run = RunReportProgram(
        "date 1996-02-10\nclick 114\ncheck 108 on\nclick 1\nanswer Cancel\n", options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ExpectBoxes(run, {{MissingMonthsText("11/95  -  1/96"), "question", "okcancel", "Cancel"}});
    EXPECT_TRUE(run.Events("savedialog").empty());
    EXPECT_TRUE(run.Events("clipboard").empty());
    EXPECT_TRUE(ReportFilesLeft(run).empty()) << "the report files are removed on Cancel";
    // The settings are saved although the user cancelled, because this question comes late in the
    // run. The refused runs of the earlier tests leave no settings.
    EXPECT_EQ(run.ReadWorkFile("report.ini"), SettingsBytes({2, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0}));
}

// The range starts in 8/95, ahead of the earliest data in 11/95, which can be seen without
// generating anything. Cancel returns to the dialog with the typed days kept, so the second click
// asks the same again. After OK the report is made and the question is not repeated. Three months
// ahead of the data is too little for the far-off question.
TEST(ReportDialogScenario, TypedRangeBeforeTheDataAsksBeforeGeneration) {
    ScenarioRun run = RunReportProgram(
        "date 1996-02-10\nclick 115\ntype 128 \"8/1/95\"\ntype 129 \"1/31/96\"\n"
        "click 1\nanswer Cancel\n"
        "click 1\nanswer OK\nsave out.txt\n",
        SampleSeries());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ExpectBoxes(run, {{MissingMonthsText("8/1/95  -  1/31/96"), "question", "okcancel", "Cancel"},
                      {MissingMonthsText("8/1/95  -  1/31/96"), "question", "okcancel", "OK"}});
    EXPECT_EQ(run.ReadWorkFile("report.ini"), SettingsBytes({3, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(ReportFilesLeft(run).empty());
}

// The boxes are checked in the order clipboard, printer, Notepad, but the outputs must come as
// clipboard, file, printer, Notepad. The save is cancelled on purpose: it brings a message and
// must not keep the printer and Notepad from their turn.
TEST(ReportDialogScenario, OutputsInTheirOrder) {
    ScenarioRun run = RunReportProgram(
        "date 1996-02-10\ncheck 108 on\ncheck 134 on\ncheck 107 on\n"
        "click 1\nsave cancel\nanswer OK\nprint copies=1\n",
        SampleSeries());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    std::vector<std::string> order;
    // Keeps just the five kinds of event that mark an output or its message, in the order in which
    // they happened, so that other events do not disturb the comparison.
    for (const JsonValue& e : tallimo::testing::OnlyEvents(
             run.events, {"clipboard", "savedialog", "messagebox", "printdialog", "exec"})) {
        order.push_back(e.StringOf("event"));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"clipboard", "savedialog", "messagebox",
                                               "printdialog", "exec"}))
        << run.Summary();
    ExpectBoxes(run, {{"Report was not saved to file.", "information", "ok"}});
    const JsonValue* exec = run.First("exec");
    ASSERT_NE(exec, nullptr);
    // Notepad is given the report file itself, so the file has to exist until the command has run;
    // the next check wants it gone at the end.
    EXPECT_EQ(exec->StringOf("command"), "notepad.exe rep900.tmp");
    EXPECT_TRUE(ReportFilesLeft(run).empty());
}

// Clicks OK six times with one bad day at a time. The first three runs leave Last Day empty, yet
// the warning names First Day, so that field is checked first. Then 2/29/96, valid in a leap year,
// lets the check move on to Last Day. There an empty field counts as an unrecognizable format, not
// as an open end.
TEST(ReportDialogScenario, TypedDateWarnings) {
    ScenarioRun run = RunReportProgram(
        "date 1996-02-10\nclick 115\n"
        "type 128 \"1.5.95\"\nclick 1\nanswer OK\n"
        "type 128 \"1/5\"\nclick 1\nanswer OK\n"
        "type 128 \"2/29/95\"\nclick 1\nanswer OK\n"
        "type 128 \"2/29/96\"\ntype 129 \"1a/5/95\"\nclick 1\nanswer OK\n"
        "type 129 \"\"\nclick 1\nanswer OK\n"
        "type 129 \"4/31/95\"\nclick 1\nanswer OK\n",
        SampleSeries());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    auto chars = [](const std::string& field) {
        return "The date entered in \"" + field +
               "\" contains invalid characters.  Please reenter.";
    };
    auto format = [](const std::string& field) {
        return "The date entered in \"" + field +
               "\" is not in a recognizable \"month/day/year\" format.  Please reenter.";
    };
    auto days = [](const std::string& field) {
        return "The date entered in \"" + field +
               "\" is invalid (not that many days in the month).  Please reenter.";
    };
    ExpectBoxes(run, {{chars("First Day"), "exclamation", "ok"},
                      {format("First Day"), "exclamation", "ok"},
                      {days("First Day"), "exclamation", "ok"},
                      {chars("Last Day"), "exclamation", "ok"},
                      {format("Last Day"), "exclamation", "ok"},
                      {days("Last Day"), "exclamation", "ok"}});
}

// Three runs in one session, each taking a different path through the questions. Reversed days are
// asked about first, and OK swaps them. A range beyond the data brings the missing months question
// and then the far-off one, where No ends the run before the captions are looked at. Reversed
// months, once swapped, lie within the data, so just the caption question follows.
TEST(ReportDialogScenario, QuestionsOfTheRun) {
    ScenarioOptions options = SampleSeries();
    // "Returned" has eight characters and so fills a tab column of 8 with no room for a gap, which
    // raises the caption question. "Orders" with six would fit.
    options.files[0] = SeriesFile(900, "Sample Statistics Series", {"Orders", "Returned"});
    ScenarioRun run = RunReportProgram(
        "date 1996-02-10\n"
        // Reversed days: Cancel, then OK and the caption question.
        "click 115\ntype 128 \"1/15/96\"\ntype 129 \"1/10/96\"\n"
        "click 1\nanswer Cancel\n"
        "click 1\nanswer OK\nanswer No\nsave cancel\nanswer OK\n"
        // A year and more after the data: No.
        "type 128 \"11/1/95\"\ntype 129 \"2/15/97\"\n"
        "click 1\nanswer OK\nanswer No\n"
        // Reversed months.
        "click 114\nselect 110 \"     01 / 96\"\nselect 130 \"     11 / 95\"\n"
        "check 105 off\ncheck 108 on\nclick 1\nanswer OK\nanswer Yes\n",
        options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    // This question writes years with four digits, while the missing months question shortens
    // them, as in 2/15/97.
    const std::string reversedDays =
        "In the dates selected for your report, \"1/15/1996 to 1/10/1996\", the First Day is "
        "later than the Last Day.\r\n\nPrepare a report for 1/10/1996 - 1/15/1996 ?";
    const std::string truncate =
        "One or more of your Button Captions is too long to fit in a tab sized column width of 8 "
        "characters.\r\n\nDo you want them truncated to 7 characters?\r\n\nChoose YES for "
        "proper alignment in standard text formats like Notepad's.  Choose NO if your format has "
        "longer tab sizes, or you prefer to edit it yourself.";
    const std::string farOff =
        "The starting date you selected is at least a year before your earliest saved data, "
        "and/or the ending date is at least a year after your latest saved data.  That's a lot "
        "of paper or disk space for a bunch of zeros.\r\n\nAre you really sure you want to "
        "create a report with these dates?";
    ExpectBoxes(
        run, {{reversedDays, "question", "okcancel", "Cancel"},
              {reversedDays, "question", "okcancel", "OK"},
              {truncate, "question", "yesno", "No"},
              {"Report was not saved to file.", "information", "ok"},
              {MissingMonthsText("11/1/95  -  2/15/97"), "question", "okcancel", "OK"},
              {farOff, "exclamation", "yesno", "No"},
              {"In the dates selected for your report, \"1/1996 to 11/1995\", the First Month is "
               "later than the Last Month.\r\n\nPrepare a report for 11/1995 - 1/1996 ?",
               "question", "okcancel", "OK"},
              {truncate, "question", "yesno", "Yes"}});
    std::vector<JsonValue> boxes = run.Events("messagebox");
    // Must stop the test on a wrong count, because the boxes are read by index below.
    ASSERT_EQ(boxes.size(), 8u);
    // Enter on this warning must not start a huge report, so its second button is the default; the
    // reversed days question defaults to its first button, OK.
    EXPECT_EQ(boxes[5].NumberOf("default"), 2) << "No is the default of the far-off question";
    EXPECT_EQ(boxes[0].NumberOf("default"), 1);
    // The clipboard is switched on just for the last run. The first run had the text file as its
    // output and the second ended at a question.
    EXPECT_EQ(run.Events("clipboard").size(), 1u);
    EXPECT_TRUE(ReportFilesLeft(run).empty());
}

}  // namespace
