// The series dialog and the series editor as a whole program: creating and editing series with
// the limits of the definition file, choosing the series in use, and the two words of tallo.ini.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tally_scenarios.h"

namespace tally_scenarios {
namespace {

// Drives the whole program with scripted input and checks its dumped dialogs, message boxes and
// files. The three names are the dialog templates by which dumps are searched: the counting
// window, the series list and the editor. In the scripts, 151 opens the list, 202 starts a new
// series, 203 edits the selected one, and 1 and 2 accept or cancel the dialog on top. Closing the
// editor therefore leaves the list open, which needs a click of its own.
constexpr char kCounting[] = "D_TALLY";
constexpr char kSeries[] = "D_SERIES";
constexpr char kEditor[] = "D_SERIESDEF";

// A failed ASSERT returns only from this helper, so the calling test carries on with its own
// checks after a failed run.
void ExpectCleanRun(const ScenarioRun& run) {
    ASSERT_EQ(run.failure, "") << run.Summary();
    EXPECT_EQ(run.ErrorMessage(), "") << run.Summary();
    EXPECT_EQ(run.exitStatus, 0) << run.Summary();
}

// Adds the quotes and escapes nothing, so the text must not hold a quote itself.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Gives false both for a disabled control and for one that is not in the dump.
bool Enabled(const ScenarioRun& run, const char* dialogTemplate, int id) {
    const JsonValue* control = DumpedControl(run, dialogTemplate, id);
    return control != nullptr && control->Find("enabled")->AsBool();
}

// An empty result means either an empty list or no series list in the dump.
std::vector<std::string> ListItems(const ScenarioRun& run) {
    std::vector<std::string> items;
    const JsonValue* list = DumpedControl(run, kSeries, 201);
    if (list != nullptr) {
        for (const JsonValue& item : list->Find("items")->AsArray()) {
            items.push_back(item.AsString());
        }
    }
    return items;
}

// Typing past an edit's limit is refused character by character: the name keeps 38 characters,
// each caption 16, and the file holds what the edits held.
TEST(TallySeries, ANewSeriesWithinTheLimitsOfItsFile) {
    const std::string longName = "Front Desk of the Grand Hotel, East Wing";  // 40 characters
    const std::string longCaption = "Walk-ins and telephone calls";           // 28 characters
    // Caption 312 is left empty between 311 and 313. The first click on 1 saves the editor, the
    // second takes the new series into use, and 101 then counts one press for it.
    const ScenarioRun run = RunTally("date 1994-04-02\nclick 151\nclick 202\ndump\ntype 302 " +
                                     Quoted(longName) + "\ntype 311 " + Quoted(longCaption) +
                                     "\ntype 313 \"Mail & Fax\"\ndump\nclick 1\nclick 1\n"
                                     "click 101\ndump\n");
    ExpectCleanRun(run);
    EXPECT_TRUE(run.Events("messagebox").empty()) << run.Summary();
    // The cut falls inside words: the name ends in "East Wi" and the caption becomes "Walk-ins and
    // tel".
    const std::string name = longName.substr(0, 38);
    const std::string caption = longCaption.substr(0, 16);
    // The gap stays in the file as an empty caption, so Mail & Fax remains the third category
    // instead of moving up.
    EXPECT_TRUE(run.ReadWorkFile("ser001.ini") == SeriesBytes(name, {caption, "", "Mail & Fax"}));
    EXPECT_TRUE(run.ReadWorkFile("tallo.ini") == Words({0, 0, 1, 0, 0, 0, 0, 0}));
    // The file name holds series 001, year 94 and month 04. The entry is day 2, category 0, one
    // count.
    EXPECT_TRUE(run.ReadWorkFile("s0019404.dat") == MonthBytes({{2, 0, 1}}));

    // The editor as it was filled in (the first dump with it is its empty start).
    std::vector<JsonValue> dumps = run.Events("dump");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(DumpedText(run, kCounting, 140), "Series 001:  " + name);
    EXPECT_EQ(DumpedText(run, kCounting, 101), "&1  " + caption);
    EXPECT_EQ(DumpedText(run, kCounting, 102), "&2  ");
    // A single & in a button's text marks its shortcut key, so the caption's own & must be doubled
    // to be shown.
    EXPECT_EQ(DumpedText(run, kCounting, 103), "&3  Mail && Fax");
    EXPECT_EQ(DumpedText(run, kCounting, 121), "1");

    // The closing quote belongs to the search text: it proves that the edit's content ends at
    // character 38 and does not merely begin with the name.
    const std::string typedName = "\"text\":\"" + name + "\"";
    const std::string editedBefore = dumps[1].Write();
    EXPECT_NE(editedBefore.find(typedName), std::string::npos) << editedBefore;
    EXPECT_EQ(editedBefore.find(longName), std::string::npos);
    EXPECT_NE(editedBefore.find("\"text\":\"" + caption + "\""), std::string::npos);
    // The limits themselves.
    ScenarioRun first;
    // Holds only the first dump, so the lookups below see the editor before anything was typed.
    first.events = {dumps[0]};
    EXPECT_EQ(DumpedText(first, kEditor, 301), "1");  // the first free number
    // 311 and 322 are the first and last of the twelve caption edits.
    for (const auto& [id, limit] : {std::pair{301, 3}, {302, 38}, {311, 16}, {322, 16}}) {
        const JsonValue* edit = DumpedControl(first, kEditor, id);
        ASSERT_NE(edit, nullptr) << id;
        EXPECT_EQ(edit->NumberOf("limit"), limit) << id;
    }
}

// A tallo.ini that keeps the default series in use although series files exist.
const std::string kDefaultSeriesInUse = Words({0, 0, 0, 0, 0, 0, 0, 0});

TEST(TallySeries, TheEditorRefusesWhatNoFileCouldHold) {
    struct Case {
        const char* what;
        std::string input;
        std::string box;
    };
    // Each case spoils one thing and keeps the rest valid, so the box can only come from that. The
    // last two leave 301 alone because a new series already starts with a free number. A name of
    // spaces counts as none, and "005" is compared as the number 5.
    const Case cases[] = {
        {"number 0", "type 301 \"0\"\ntype 302 \"Name\"\ntype 311 \"A\"\n",
         "Please enter a series number from 1 to 999."},
        {"no number", "type 301 \"\"\ntype 302 \"Name\"\ntype 311 \"A\"\n",
         "Please enter a series number from 1 to 999."},
        {"letters", "type 301 \"1a\"\ntype 302 \"Name\"\ntype 311 \"A\"\n",
         "Please enter a series number from 1 to 999."},
        {"a series that exists", "type 301 \"005\"\ntype 302 \"Name\"\ntype 311 \"A\"\n",
         "Series 005 exists already.  Please choose another number, or edit that series."},
        {"no name", "type 302 \"   \"\ntype 311 \"A\"\n", "Please enter a name for the series."},
        {"no caption", "type 302 \"Name\"\n", "Please enter a caption for at least one button."},
    };
    const std::string existing = SeriesBytes("Five", {"A"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioOptions options;
        options.files = {{"ser005.ini", existing}, {"tallo.ini", kDefaultSeriesInUse}};
        // The answer is given before the click that raises the box. The dump comes after the box
        // and before the two cancels, since it has to catch the editor still open.
        const ScenarioRun run = RunTally("date 1994-04-02\nclick 151\nclick 202\n" + c.input +
                                             "answer OK\nclick 1\ndump\nclick 2\nclick 2\n",
                                         options);
        ExpectCleanRun(run);
        EXPECT_EQ(BoxTexts(run), std::vector<std::string>{c.box}) << run.Summary();
        const JsonValue* box = run.First("messagebox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->StringOf("owner"), kEditor);
        // The editor stayed open, and nothing was written.
        EXPECT_NE(DumpedControl(run, kEditor, 302), nullptr);
        // The month file of the default series is there although nothing was counted; it is no
        // trace of the refused series.
        EXPECT_EQ(WorkFiles(run),
                  (std::vector<std::string>{"s0009404.dat", "ser005.ini", "tallo.ini"}));
        EXPECT_TRUE(run.ReadWorkFile("ser005.ini") == existing);
    }
}

TEST(TallySeries, EditingChangesNameAndCaptionsButNotTheNumber) {
    ScenarioOptions options;
    options.files = {{"ser005.ini", SeriesBytes("Front Desk", {"Calls", "Walk-ins"})},
                     {"tallo.ini", Words({0, 0, 5, 0, 0, 0, 0, 0})}};
    // The press on 101 comes before the edit, to show that saving does not clear the count or
    // Undo. The list is then left with Cancel, which does not take back what the editor has
    // already saved.
    const ScenarioRun run = RunTally(
        "date 1994-04-02\nclick 101\nclick 151\nclick 203\ndump\n"
        "type 302 \"Front Office\"\ntype 312 \"Visitors\"\ntype 313 \"Mail\"\nclick 1\nclick 2\n"
        "dump\n",
        options);
    ExpectCleanRun(run);
    // Calls was never typed, so it must have come through the editor from the old file.
    EXPECT_TRUE(run.ReadWorkFile("ser005.ini") ==
                SeriesBytes("Front Office", {"Calls", "Visitors", "Mail"}));
    EXPECT_TRUE(run.ReadWorkFile("tallo.ini") == Words({0, 0, 5, 0, 0, 0, 0, 0}));
    // The series in use was edited: its window shows the new captions at once, and the count
    // of the same series stays Undo's.
    EXPECT_EQ(DumpedText(run, kCounting, 140), "Series 005:  Front Office");
    EXPECT_EQ(DumpedText(run, kCounting, 102), "&2  Visitors");
    EXPECT_EQ(DumpedText(run, kCounting, 103), "&3  Mail");
    // The series had two categories and now has three, so the third button has to appear without a
    // restart.
    EXPECT_TRUE(DumpedControl(run, kCounting, 103)->Find("visible")->AsBool());
    EXPECT_EQ(DumpedText(run, kCounting, 121), "1");
    EXPECT_TRUE(Enabled(run, kCounting, 150));

    // Only the first dump, taken before any typing, shows what the editor loaded from the file.
    ScenarioRun editor;
    editor.events = {run.Events("dump")[0]};
    EXPECT_EQ(DumpedText(editor, kEditor, 301), "005");
    // The number names the file, so an existing series shows it in three digits and does not let
    // it be changed.
    EXPECT_FALSE(Enabled(editor, kEditor, 301));
    EXPECT_EQ(DumpedText(editor, kEditor, 302), "Front Desk");
    EXPECT_EQ(DumpedText(editor, kEditor, 311), "Calls");
    EXPECT_EQ(DumpedText(editor, kEditor, 312), "Walk-ins");
    EXPECT_EQ(DumpedText(editor, kEditor, 313), "");
}

TEST(TallySeries, CancelWritesNothing) {
    ScenarioOptions options;
    const std::string five = SeriesBytes("Front Desk", {"Calls"});
    options.files = {{"ser005.ini", five}, {"tallo.ini", kDefaultSeriesInUse}};
    // Cancels all three dialogs in turn: an edit of series 5, a new series, and then the list.
    // Series 5 must be selected first, because the list opens on the default series, which cannot
    // be edited.
    const ScenarioRun run = RunTally(
        "date 1994-04-02\nclick 151\nselect 201 \"Series 005\"\nclick 203\n"
        "type 302 \"Changed\"\nclick 2\nclick 202\ntype 302 \"New\"\ntype 311 \"A\"\nclick 2\n"
        "click 2\ndump\n",
        options);
    ExpectCleanRun(run);
    EXPECT_EQ(WorkFiles(run),
              (std::vector<std::string>{"s0009404.dat", "ser005.ini", "tallo.ini"}));
    EXPECT_TRUE(run.ReadWorkFile("ser005.ini") == five);
    EXPECT_EQ(DumpedText(run, kCounting, 140), "Series 000:  Default Series");
}

// The default series has no file to edit.
TEST(TallySeries, TheDefaultSeriesCannotBeEdited) {
    ScenarioOptions options;
    options.files = {{"ser005.ini", SeriesBytes("Front Desk", {"Calls"})},
                     {"tallo.ini", kDefaultSeriesInUse}};
    const ScenarioRun run = RunTally(
        "date 1994-04-02\nclick 151\ndump\nselect 201 \"Series 005\"\ndump\nclick 2\n", options);
    ExpectCleanRun(run);
    std::vector<JsonValue> dumps = run.Events("dump");
    ASSERT_EQ(dumps.size(), 2u);
    // The list is checked as it opened; the last check uses the whole run, where selecting series
    // 5 has enabled the Edit button, 203.
    ScenarioRun atStart;
    atStart.events = {dumps[0]};
    EXPECT_EQ(ListItems(atStart),
              (std::vector<std::string>{"Series 000:  Default Series", "Series 005:  Front Desk"}));
    EXPECT_EQ(DumpedControl(atStart, kSeries, 201)->NumberOf("selection"), 0);
    EXPECT_FALSE(Enabled(atStart, kSeries, 203));
    EXPECT_TRUE(Enabled(run, kSeries, 203));
}

// Use writes the series at offset 4 of tallo.ini and the check box's word at offset 14 when it
// was changed; every other byte stays as it was found.
TEST(TallySeries, UseWritesTheTwoWordsOfTalloIni) {
    struct Case {
        const char* what;
        std::string before;  // "" for none
        std::string input;
        std::string after;
        std::string inUse;
    };
    // The filler words all differ, so a word that moved or was overwritten would show. The 2 in
    // the first case must stay 2, as the check box was not touched. The short file grows from 6 to
    // 16 bytes with zeros between, and the long one keeps its last four bytes.
    const Case cases[] = {
        {"another series", Words({11, 12, 5, 13, 14, 15, 16, 2}), "select 201 \"Series 900\"\n",
         Words({11, 12, 900, 13, 14, 15, 16, 2}), "Series 900:  Sample"},
        {"the default series left out", Words({11, 12, 5, 13, 14, 15, 16, 0}), "check 204 on\n",
         Words({11, 12, 5, 13, 14, 15, 16, 1}), "Series 005:  Front Desk"},
        {"the default series listed again", Words({11, 12, 5, 13, 14, 15, 16, 1}),
         "check 204 off\nselect 201 \"Series 000\"\n", Words({11, 12, 0, 13, 14, 15, 16, 0}),
         "Series 000:  Default Series"},
        {"a file of twenty bytes", Words({1, 2, 5, 3, 4, 5, 6, 7, 8, 9}),
         "select 201 \"Series 000\"\n", Words({1, 2, 0, 3, 4, 5, 6, 7, 8, 9}),
         "Series 000:  Default Series"},
        {"a short file", Words({1, 2, 5}), "select 201 \"Series 900\"\ncheck 204 on\n",
         Words({1, 2, 900, 0, 0, 0, 0, 1}), "Series 900:  Sample"},
        // Without tallo.ini the program starts on the lowest series and names it there.
        {"no file", "", "", Words({0, 0, 5, 0, 0, 0, 0, 0}), "Series 005:  Front Desk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioOptions options;
        options.files = {{"ser005.ini", SeriesBytes("Front Desk", {"Calls"})},
                         {"ser900.ini", SeriesBytes("Sample", {"Orders"})}};
        // An empty string means that no tallo.ini is placed at all, which is not the same as
        // placing an empty one.
        if (!c.before.empty()) {
            options.files.push_back({"tallo.ini", c.before});
        }
        const ScenarioRun run =
            RunTally("date 1994-04-02\nclick 151\n" + c.input + "click 1\ndump\n", options);
        ExpectCleanRun(run);
        EXPECT_TRUE(run.ReadWorkFile("tallo.ini") == c.after) << run.Summary();
        EXPECT_EQ(DumpedText(run, kCounting, 140), c.inUse);
    }
}

TEST(TallySeries, TheCheckBoxLeavesTheDefaultSeriesOutWhileAnotherIsInUse) {
    struct Case {
        const char* what;
        int inUse;
        std::vector<std::string> items;
    };
    // Both cases start with the check box's word at 1. The default series is hidden only while
    // another is in use; if it is in use itself, it stays listed so that the selection has an
    // entry.
    const Case cases[] = {
        {"series 5 in use", 5, {"Series 005:  Front Desk", "Series 900:  Sample"}},
        {"the default series in use",
         0,
         {"Series 000:  Default Series", "Series 005:  Front Desk", "Series 900:  Sample"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioOptions options;
        options.files = {{"ser005.ini", SeriesBytes("Front Desk", {"Calls"})},
                         {"ser900.ini", SeriesBytes("Sample", {"Orders"})},
                         {"tallo.ini", Words({0, 0, c.inUse, 0, 0, 0, 0, 1})}};
        const ScenarioRun run = RunTally("date 1994-04-02\nclick 151\ndump\nclick 2\n", options);
        ExpectCleanRun(run);
        EXPECT_EQ(ListItems(run), c.items);
        EXPECT_EQ(DumpedControl(run, kSeries, 204)->NumberOf("checked"), 1);
        // Opening the list and cancelling it must leave the settings as they were.
        EXPECT_TRUE(run.ReadWorkFile("tallo.ini") == Words({0, 0, c.inUse, 0, 0, 0, 0, 1}));
    }
}

// Another series in use: its own captions, its own month file, and Undo forgets the count of
// the series before.
TEST(TallySeries, ChangingTheSeriesInUse) {
    ScenarioOptions options;
    options.files = {{"ser005.ini", SeriesBytes("Front Desk", {"Calls", "Walk-ins"})},
                     {"ser900.ini", SeriesBytes("Sample", {"Orders"})},
                     {"tallo.ini", Words({0, 0, 5, 0, 0, 0, 0, 0})}};
    // The dump lies between the change of series and the press on 101, because that press would
    // give Undo something to take back again.
    const ScenarioRun run = RunTally(
        "date 1994-04-02\nclick 102\nclick 151\nselect 201 \"Series 900\"\nclick 1\ndump\n"
        "click 101\n",
        options);
    ExpectCleanRun(run);
    EXPECT_FALSE(Enabled(run, kCounting, 150));
    EXPECT_EQ(DumpedText(run, kCounting, 101), "&1  Orders");
    // Sample has one category, so the second button, visible for series 5, must be hidden.
    EXPECT_FALSE(DumpedControl(run, kCounting, 102)->Find("visible")->AsBool());
    // Each press lands in the file of the series in use at that moment: category 1 for series 5,
    // then category 0 for series 900.
    EXPECT_TRUE(run.ReadWorkFile("s0059404.dat") == MonthBytes({{2, 1, 1}}));
    EXPECT_TRUE(run.ReadWorkFile("s9009404.dat") == MonthBytes({{2, 0, 1}}));
}

TEST(TallySeries, AChoiceThatCannotBeSavedChangesNothing) {
    ScenarioOptions options;
    const std::string settings = Words({0, 0, 5, 0, 0, 0, 0, 0});
    options.files = {{"ser005.ini", SeriesBytes("Front Desk", {"Calls"})},
                     {"ser900.ini", SeriesBytes("Sample", {"Orders"})},
                     {"s0059404.dat", MonthBytes({})},
                     {"tallo.ini", settings}};
    // The failed save leaves the list open, so after the box is answered a separate Cancel is
    // needed to get back to the counting window.
    const ScenarioRun run = RunTally(
        "date 1994-04-02\nfail dos-replace\nclick 151\nselect 201 \"Series 900\"\nanswer OK\n"
        "click 1\nclick 2\ndump\n",
        options);
    ExpectCleanRun(run);
    EXPECT_EQ(BoxTexts(run), std::vector<std::string>{
                                 "The choice could not be saved in tallo.ini.  The file or its "
                                 "directory cannot be written (it may be write-protected).\r\n\n"
                                 "The series in use has not changed."});
    // File and window must agree: had the window moved to series 900, later presses would be
    // counted for a series that tallo.ini does not name.
    EXPECT_TRUE(run.ReadWorkFile("tallo.ini") == settings);
    EXPECT_EQ(DumpedText(run, kCounting, 140), "Series 005:  Front Desk");
}

TEST(TallySeries, ASeriesThatCannotBeSavedIsTold) {
    // After the box the editor is still open, hence two cancels: one for it and one for the list.
    const ScenarioRun run = RunTally(
        "date 1994-04-02\nfail dos-write 2\nclick 151\nclick 202\ntype 302 \"Name\"\n"
        "type 311 \"A\"\nanswer OK\nclick 1\nclick 2\nclick 2\n");
    ExpectCleanRun(run);
    EXPECT_EQ(BoxTexts(run), std::vector<std::string>{"Series 001 could not be saved in "
                                                      "ser001.ini.  The disk is full."});
    // No partly written ser001.ini may remain, or it would be listed as a series and its number
    // would be taken.
    EXPECT_EQ(WorkFiles(run), (std::vector<std::string>{"s0009404.dat"}));
}

}  // namespace
}  // namespace tally_scenarios
