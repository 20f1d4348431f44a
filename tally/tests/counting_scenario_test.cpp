// The counting program as a whole on the headless backend: counting, the days and months that
// begin at midnight, Undo, failures while saving, a second copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tally_scenarios.h"

namespace tally_scenarios {
namespace {

constexpr char kDialog[] = "D_TALLY";
constexpr char kHalfDayMs[] = "43200000";  // the scenario's day begins at noon

// Series 7 in use, with three categories.
ScenarioOptions FrontDesk(std::vector<std::pair<std::string, std::string>> more = {}) {
    ScenarioOptions options;
    options.files = {{"ser007.ini", SeriesBytes("Front Desk", {"Calls", "Walk-ins", "Mail"})},
                     {"tallo.ini", Words({0, 0, 7, 0, 0, 0, 0, 0})}};
    options.files.insert(options.files.end(), more.begin(), more.end());
    return options;
}

// No scenario error, and the process ended with `status` (a failure at start tells itself so).
void ExpectCleanRun(const ScenarioRun& run, int status = 0) {
    ASSERT_EQ(run.failure, "") << run.Summary();
    EXPECT_EQ(run.ErrorMessage(), "") << run.Summary();
    EXPECT_EQ(run.exitStatus, status) << run.Summary();
}

TEST(TallyCounting, EachPressCountsForTodayInTheMonthFile) {
    const ScenarioRun run = RunTally(
        "date 1994-04-02\nclick 101\nclick 101\nclick 103\nclick 101\ndump\n", FrontDesk());
    ExpectCleanRun(run);
    EXPECT_TRUE(run.Events("messagebox").empty()) << run.Summary();
    EXPECT_EQ(WorkFiles(run),
              (std::vector<std::string>{"s0079404.dat", "ser007.ini", "tallo.ini"}));
    EXPECT_TRUE(run.ReadWorkFile("s0079404.dat") == MonthBytes({{2, 0, 3}, {2, 2, 1}}));
    EXPECT_TRUE(run.ReadWorkFile("tallo.ini") == Words({0, 0, 7, 0, 0, 0, 0, 0}));

    EXPECT_EQ(DumpedText(run, kDialog, 140), "Series 007:  Front Desk");
    EXPECT_EQ(DumpedText(run, kDialog, 141), "Today:  Saturday, April 2, 1994");
    const std::pair<int, const char*> shown[] = {
        {101, "&1  Calls"}, {121, "3"}, {102, "&2  Walk-ins"},   {122, "0"},
        {103, "&3  Mail"},  {123, "1"}, {142, "Counted: Calls"},
    };
    for (const auto& [id, text] : shown) {
        EXPECT_EQ(DumpedText(run, kDialog, id), text) << id;
    }
    // Only the series' categories have buttons.
    for (int id : {104, 124, 112, 132}) {
        const JsonValue* control = DumpedControl(run, kDialog, id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_FALSE(control->Find("visible")->AsBool()) << id;
    }
}

// What the status line told of the series in use goes with it: another series starts with an
// empty status line; choosing the same series again keeps it.
TEST(TallyCounting, AnotherSeriesDropsTheStatusOfTheOldOne) {
    struct Case {
        const char* what;
        const char* afterCount;
        const char* choice;
        const char* status;
    } cases[] = {
        {"counted, then another series", "", "Series 008", ""},
        {"undone, then another series", "click 150\n", "Series 008", ""},
        {"counted, then the same series", "", "Series 007", "Counted: Calls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScenarioRun run =
            RunTally(std::string("date 1994-04-02\nclick 101\n") + c.afterCount +
                         "click 151\nselect 201 \"" + c.choice + "\"\nclick 1\ndump\n",
                     FrontDesk({{"ser008.ini", SeriesBytes("Back Office", {"Files"})}}));
        ExpectCleanRun(run);
        EXPECT_EQ(DumpedText(run, kDialog, 142), c.status);
    }
}

// The installer's sample series: its month file, named with a capital S, is counted into
// where it lies, every other count left as it was.
TEST(TallyCounting, CountsIntoAMonthFileOfAnotherNameCase) {
    std::string sample = MonthBytes({{15, 4, 200}, {15, 0, 12}, {31, 11, 99}});
    ScenarioOptions options;
    options.files = {
        {"ser900.ini", SeriesBytes("Sample Statistics Series",
                                   {"Orders", "AddOns", "Returns", "TechSup", "Inquiry"})},
        {"S9009403.dat", sample},
        {"tallo.ini", Words({0, 0, 900, 0, 0, 0, 0, 0})},
    };
    const ScenarioRun run = RunTally("date 1994-03-15\ndump\nclick 105\n", options);
    ExpectCleanRun(run);
    EXPECT_EQ(DumpedText(run, kDialog, 121), "12");
    EXPECT_EQ(DumpedText(run, kDialog, 125), "200");
    EXPECT_EQ(WorkFiles(run),
              (std::vector<std::string>{"S9009403.dat", "ser900.ini", "tallo.ini"}));
    EXPECT_TRUE(run.ReadWorkFile("S9009403.dat") ==
                MonthBytes({{15, 4, 201}, {15, 0, 12}, {31, 11, 99}}));
}

// A fresh installation: the sample series and no tallo.ini. The counting program starts on the
// lowest series with a definition file and names it in tallo.ini, so that the report program
// preselects the same series.
TEST(TallyCounting, AFreshDirectoryStartsOnItsFirstSeries) {
    struct Case {
        const char* what;
        std::vector<int> series;
        int first;
        const char* shown;
    };
    const Case cases[] = {
        {"the sample series alone", {900}, 900, "Series 900:  Series 900"},
        {"several series", {900, 12, 305}, 12, "Series 012:  Series 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioOptions options;
        for (int series : c.series) {
            char name[16];
            std::snprintf(name, sizeof name, "ser%03d.ini", series);
            options.files.push_back(
                {name, SeriesBytes("Series " + std::to_string(series), {"Orders"})});
        }
        const ScenarioRun run = RunTally("date 1994-04-02\ndump\n", options);
        ExpectCleanRun(run);
        EXPECT_EQ(DumpedText(run, kDialog, 140), c.shown);
        EXPECT_EQ(DumpedText(run, kDialog, 101), "&1  Orders");
        EXPECT_TRUE(run.ReadWorkFile("tallo.ini") == Words({0, 0, c.first, 0, 0, 0, 0, 0}));
    }
}

// A directory without a series file, or a tallo.ini that names no series with a definition
// file: the default series, whose month file is made at once; tallo.ini is left as it was.
TEST(TallyCounting, StartsWithTheDefaultSeriesWhereNoSeriesIsChosen) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
    };
    const Case cases[] = {
        {"no tallo.ini and no series file", {}},
        {"a series without a definition file", {{"tallo.ini", Words({0, 0, 5, 0, 0, 0, 0, 0})}}},
        {"a negative series", {{"tallo.ini", Words({0, 0, 0xFFFF, 0, 0, 0, 0, 0})}}},
        {"series 1000", {{"tallo.ini", Words({0, 0, 1000, 0, 0, 0, 0, 0})}}},
        {"a tallo.ini of three bytes", {{"tallo.ini", "\x01\x02\x03"}}},
    };
    const char* const captions[] = {"Choose", "your", "own", "text", "for", "these", "buttons"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioOptions options;
        options.files = c.files;
        const ScenarioRun run = RunTally("date 1994-04-02\ndump\n", options);
        ExpectCleanRun(run);
        EXPECT_EQ(DumpedText(run, kDialog, 140), "Series 000:  Default Series");
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(DumpedText(run, kDialog, 101 + i),
                      "&" + std::to_string(i + 1) + "  " + captions[i]);
        }
        EXPECT_FALSE(DumpedControl(run, kDialog, 108)->Find("visible")->AsBool());
        EXPECT_TRUE(run.ReadWorkFile("s0009404.dat") == MonthBytes({}));
        for (const auto& [name, bytes] : c.files) {
            EXPECT_TRUE(run.ReadWorkFile(name) == bytes) << name;
        }
        EXPECT_EQ(WorkFiles(run).size(), c.files.size() + 1);
    }
}

// At midnight the window shows the new day; a new month gets its file then, before any press.
TEST(TallyCounting, MidnightBeginsANewDayMonthAndYear) {
    if (OnRealWindows()) {
        GTEST_SKIP() << "time is virtual only headless";
    }
    struct Case {
        const char* date;
        const char* firstFile;
        int firstDay;
        const char* secondFile;
        int secondDay;
        const char* newDate;
    };
    const Case cases[] = {
        {"1994-04-05", "s0079404.dat", 5, "s0079404.dat", 6, "Today:  Wednesday, April 6, 1994"},
        {"1996-02-28", "s0079602.dat", 28, "s0079602.dat", 29,
         "Today:  Thursday, February 29, 1996"},
        {"1994-04-30", "s0079404.dat", 30, "s0079405.dat", 1, "Today:  Sunday, May 1, 1994"},
        {"1994-12-31", "s0079412.dat", 31, "s0079501.dat", 1, "Today:  Sunday, January 1, 1995"},
        {"1999-12-31", "s0079912.dat", 31, "s0070001.dat", 1, "Today:  Saturday, January 1, 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const ScenarioRun run =
            RunTally(std::string("date ") + c.date + "\nclick 101\nclick 102\nwait " + kHalfDayMs +
                         "\ndump\n",
                     FrontDesk());
        ExpectCleanRun(run);
        EXPECT_EQ(DumpedText(run, kDialog, 141), c.newDate);
        EXPECT_EQ(DumpedText(run, kDialog, 121), "0");
        EXPECT_EQ(DumpedText(run, kDialog, 122), "0");
        if (std::string(c.firstFile) == c.secondFile) {
            EXPECT_TRUE(run.ReadWorkFile(c.firstFile) ==
                        MonthBytes({{c.firstDay, 0, 1}, {c.firstDay, 1, 1}}));
        } else {
            EXPECT_TRUE(run.ReadWorkFile(c.firstFile) ==
                        MonthBytes({{c.firstDay, 0, 1}, {c.firstDay, 1, 1}}));
            EXPECT_TRUE(run.ReadWorkFile(c.secondFile) == MonthBytes({}));
        }
        // Yesterday's count is no longer Undo's.
        EXPECT_FALSE(DumpedControl(run, kDialog, 150)->Find("enabled")->AsBool());
    }
}

// A press counts for the day it happens on, whether or not the timer has noticed the new day.
TEST(TallyCounting, APressAfterMidnightCountsForTheNewDay) {
    if (OnRealWindows()) {
        GTEST_SKIP() << "time is virtual only headless";
    }
    for (const char* timer : {"", "fail settimer\n"}) {
        SCOPED_TRACE(*timer ? "without the timer" : "with the timer");
        const ScenarioRun run =
            RunTally(std::string("date 1994-04-30\n") + timer + "click 101\nwait " + kHalfDayMs +
                         "\nclick 103\nclick 103\ndump\n",
                     FrontDesk());
        ExpectCleanRun(run);
        EXPECT_TRUE(run.ReadWorkFile("s0079404.dat") == MonthBytes({{30, 0, 1}}));
        EXPECT_TRUE(run.ReadWorkFile("s0079405.dat") == MonthBytes({{1, 2, 2}}));
        EXPECT_EQ(DumpedText(run, kDialog, 141), "Today:  Sunday, May 1, 1994");
        EXPECT_EQ(DumpedText(run, kDialog, 123), "2");
        EXPECT_EQ(DumpedText(run, kDialog, 121), "0");
    }
}

TEST(TallyCounting, UndoTakesBackTheLastPressOnly) {
    const ScenarioRun run = RunTally(
        "date 1994-04-02\ndump\nclick 101\nclick 102\nclick 102\nclick 150\ndump\n", FrontDesk());
    ExpectCleanRun(run);
    EXPECT_TRUE(run.ReadWorkFile("s0079404.dat") == MonthBytes({{2, 0, 1}, {2, 1, 1}}));
    EXPECT_EQ(DumpedText(run, kDialog, 121), "1");
    EXPECT_EQ(DumpedText(run, kDialog, 122), "1");
    EXPECT_EQ(DumpedText(run, kDialog, 142), "Undone: one count of Walk-ins");
    // One undo: the button waits for the next press.
    EXPECT_FALSE(DumpedControl(run, kDialog, 150)->Find("enabled")->AsBool());
    EXPECT_TRUE(run.Events("messagebox").empty());
}

TEST(TallyCounting, UndoIsThereOnlyAfterAPress) {
    const ScenarioRun run = RunTally("date 1994-04-02\ndump\n", FrontDesk());
    ExpectCleanRun(run);
    EXPECT_FALSE(DumpedControl(run, kDialog, 150)->Find("enabled")->AsBool());
    const ScenarioRun pressed = RunTally("date 1994-04-02\nclick 103\ndump\n", FrontDesk());
    ExpectCleanRun(pressed);
    EXPECT_TRUE(DumpedControl(pressed, kDialog, 150)->Find("enabled")->AsBool());
}

// The keyboard without digit keys: Tab moves between the buttons, Enter presses the one that
// has the focus.
TEST(TallyCounting, EnterPressesTheFocusedButton) {
    const ScenarioRun run =
        RunTally("date 1994-04-02\nkey enter\nkey tab\nkey enter\nkey enter\n", FrontDesk());
    ExpectCleanRun(run);
    EXPECT_TRUE(run.ReadWorkFile("s0079404.dat") == MonthBytes({{2, 0, 1}, {2, 1, 2}}));
}

// A person at a counter counts with the digit keys alone; Backspace takes back the last press.
TEST(TallyCounting, TheDigitKeysCountForTheirButtons) {
    const ScenarioRun run = RunTally(
        "date 1994-04-02\nkey 1\nkey 1\nkey 3\nkey backspace\nkey 2\nkey 9\n", FrontDesk());
    ExpectCleanRun(run);
    // 9 has no button in a series of three categories: it counts nothing.
    EXPECT_TRUE(run.ReadWorkFile("s0079404.dat") == MonthBytes({{2, 0, 2}, {2, 1, 1}}));
}

// A failure at any step of saving a press, up to the rename that would replace the month file:
// the file keeps the old month whole, the window the old count, and the press is told as not
// counted; the next press counts.
TEST(TallyCounting, APressThatCannotBeSavedLeavesTheOldMonth) {
    struct Case {
        const char* fault;
        const char* reason;
    };
    const Case cases[] = {
        {"dos-create", "The file or its directory cannot be written (it may be write-protected)."},
        {"dos-write", "The disk is full."},
        {"dos-commit", "The file or its directory cannot be written (it may be write-protected)."},
        {"dos-replace", "The file or its directory cannot be written (it may be write-protected)."},
    };
    const std::string before = MonthBytes({{2, 0, 5}, {1, 1, 7}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const ScenarioRun run = RunTally(std::string("date 1994-04-02\nfail ") + c.fault +
                                             "\nanswer OK\nclick 101\ndump\nclick 101\n",
                                         FrontDesk({{"s0079404.dat", before}}));
        ExpectCleanRun(run);
        const std::vector<JsonValue> boxes = run.Events("messagebox");
        ASSERT_EQ(boxes.size(), 1u) << run.Summary();
        EXPECT_EQ(boxes[0].StringOf("text"),
                  std::string("The count could not be saved in s0079404.dat.  ") + c.reason +
                      "\r\n\nThis press of \"Calls\" was not counted.  Please press it again once "
                      "the cause is mended.");
        EXPECT_EQ(boxes[0].StringOf("caption"), "Tallimo  -  Statistics Buttons");
        EXPECT_EQ(boxes[0].StringOf("icon"), "exclamation");
        EXPECT_EQ(boxes[0].StringOf("owner"), "D_TALLY");
        EXPECT_EQ(DumpedText(run, kDialog, 121), "5");
        EXPECT_FALSE(DumpedControl(run, kDialog, 150)->Find("enabled")->AsBool());
        EXPECT_TRUE(run.ReadWorkFile("s0079404.dat") == MonthBytes({{2, 0, 6}, {1, 1, 7}}));
        EXPECT_EQ(WorkFiles(run),
                  (std::vector<std::string>{"s0079404.dat", "ser007.ini", "tallo.ini"}));
    }
}

// What a crash between writing and renaming leaves: the old month under its name and the new
// bytes, perhaps half written, in the side file. The next run counts from the old month.
TEST(TallyCounting, AfterACrashTheOldMonthCountsOn) {
    const std::string before = MonthBytes({{2, 0, 5}});
    const ScenarioRun run = RunTally(
        "date 1994-04-02\ndump\nclick 101\n",
        FrontDesk({{"s0079404.dat", before}, {"s0079404.~da", before.substr(0, 700) + "torn"}}));
    ExpectCleanRun(run);
    EXPECT_EQ(DumpedText(run, kDialog, 121), "5");
    EXPECT_TRUE(run.ReadWorkFile("s0079404.dat") == MonthBytes({{2, 0, 6}}));
    EXPECT_EQ(WorkFiles(run),
              (std::vector<std::string>{"s0079404.dat", "ser007.ini", "tallo.ini"}));
}

// A month whose file cannot be made at the start of the day is told on the status line; each
// press that cannot be saved is told in a box.
TEST(TallyCounting, AMonthFileThatCannotBeMadeIsTold) {
    const ScenarioRun run = RunTally("date 1994-04-02\nfail dos-replace\ndump\n", FrontDesk());
    ExpectCleanRun(run);
    EXPECT_EQ(DumpedText(run, kDialog, 142),
              "s0079404.dat cannot be made: The file or its directory cannot be written (it may "
              "be write-protected).");
    EXPECT_EQ(DumpedText(run, kDialog, 121), "0");
    EXPECT_EQ(WorkFiles(run), (std::vector<std::string>{"ser007.ini", "tallo.ini"}));
}

// A definition file that another program wrote with no categories: no buttons, no counts.
TEST(TallyCounting, ASeriesWithoutCategoriesHasNoButtons) {
    ScenarioOptions options;
    options.files = {{"ser007.ini", std::string("Empty\n\0\0\n\n", 9)},
                     {"tallo.ini", Words({0, 0, 7, 0, 0, 0, 0, 0})}};
    const ScenarioRun run = RunTally("date 1994-04-02\ndump\n", options);
    ExpectCleanRun(run);
    EXPECT_EQ(DumpedText(run, kDialog, 140), "Series 007:  Empty");
    for (int id = 101; id <= 112; ++id) {
        EXPECT_FALSE(DumpedControl(run, kDialog, id)->Find("visible")->AsBool()) << id;
    }
    EXPECT_TRUE(run.ReadWorkFile("s0079404.dat") == MonthBytes({}));
}

TEST(TallyCounting, ASecondCopyEndsAtOnce) {
    const ScenarioRun run = RunTally("date 1994-04-02\nanother-copy\nanswer OK\n", FrontDesk());
    ExpectCleanRun(run, 4);
    EXPECT_EQ(run.events.back().NumberOf("code", -1), 0) << "WinMain's own value";
    const std::vector<JsonValue> boxes = run.Events("messagebox");
    ASSERT_EQ(boxes.size(), 1u) << run.Summary();
    EXPECT_EQ(boxes[0].StringOf("text"),
              "Tallimo is already running.  Please use the window that is open.");
    EXPECT_EQ(boxes[0].StringOf("icon"), "exclamation");
    EXPECT_TRUE(boxes[0].Find("owner")->IsNull());
    EXPECT_EQ(WorkFiles(run), (std::vector<std::string>{"ser007.ini", "tallo.ini"}));
}

TEST(TallyCounting, ExitAndCloseEndTheProgram) {
    for (const char* line : {"click 152\n", "close\n"}) {
        SCOPED_TRACE(line);
        const ScenarioRun run = RunTally(
            std::string("date 1994-04-02\nclick 101\n") + line + "click 101\n", FrontDesk());
        ExpectCleanRun(run);
        EXPECT_EQ(run.Events("unrun").size(), 1u) << run.Summary();
        EXPECT_TRUE(run.ReadWorkFile("s0079404.dat") == MonthBytes({{2, 0, 1}}));
    }
}

}  // namespace
}  // namespace tally_scenarios
