// The outputs inside whole report runs of tallorep on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_scenario.h"
#include "testing/statistics_files.h"

namespace tallimo::testing {
namespace {

// Series 7 with three categories and counts for every day of April 1994 (today is in May, so
// the One Month default is April).
ScenarioOptions SeriesSeven() {
    // Each count tells where it came from: the zero-based day times ten plus the category, so 5
    // April (index 4) has 40, 41 and 42. Three categories stay below ten, so no two cells of the
    // month share a value.
    MonthCounts counts;
    for (int day = 0; day < 30; ++day) {
        for (int category = 0; category < 3; ++category) {
            counts.count[day][category] = day * 10 + category;
        }
    }
    std::vector<std::string> captions = {"Adults", "Kids", "Groups"};
    // The list is padded with empty strings to twelve entries, the length LargeSeriesSeven passes
    // too; the 3 given to SeriesDefinitionBytes is the number of categories in use.
    captions.resize(12);
    ScenarioOptions options;
    options.arguments = {"/7"};
    options.files = {
        {SeriesDefinitionName(7), SeriesDefinitionBytes("Visitors", 3, captions)},
        {MonthDataName(7, 4, 1994), MonthDataBytes(counts)},
    };
    return options;
}

// Series 7 with twelve categories of seven-digit counts over 1993 and 1994: a report of every
// day of those two years, each category a row, passes 64 KiB and has lines of thousands of
// characters.
ScenarioOptions LargeSeriesSeven() {
    std::vector<std::string> captions;
    for (int category = 0; category < 12; ++category) {
        captions.push_back("Cat " + std::to_string(category + 1));
    }
    ScenarioOptions options;
    options.arguments = {"/7"};
    options.files = {{SeriesDefinitionName(7), SeriesDefinitionBytes("Large", 12, captions)}};
    for (int year = 1993; year <= 1994; ++year) {
        for (int month = 1; month <= 12; ++month) {
            MonthCounts counts;
            // Every row of the month is filled, whatever the month's real length.
            for (auto& day : counts.count) {
                for (int category = 0; category < 12; ++category) {
                    // The values run from 1199310 to 1199531, so all have seven digits. They serve
                    // for bulk, not to tell cells apart: January's category 10 and February's
                    // category 0 of 1993 are both 1199320.
                    day[category] = 1000000 + year * 100 + month * 10 + category;
                }
            }
            options.files.push_back({MonthDataName(7, month, year), MonthDataBytes(counts)});
        }
    }
    return options;
}

// The date line comes first, so today is fixed before any step of the scenario runs. The scenario
// is appended as it is and needs a newline after each of its steps.
ScenarioRun RunReport(const std::string& scenario, const ScenarioOptions& options) {
    return RunScenario(TALLIMO_BIN_DIR "/tallorep", "date 1994-05-10\n" + scenario, options);
}

// Runs of the same kind shrink to one entry, so a report printed with many calls counts as a
// single "print". A kind that comes back after another is listed again: messagebox, savedialog,
// messagebox stays three entries, which lets the tests see outputs that interleave.
std::vector<std::string> Kinds(const std::vector<JsonValue>& events) {
    std::vector<std::string> kinds;
    for (const JsonValue& event : events) {
        const std::string kind = event.StringOf("event");
        if (kinds.empty() || kinds.back() != kind) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

// Texts come in the order shown, and an empty result means no box appeared; comparing the whole
// list therefore also proves that there was no extra box.
std::vector<std::string> MessageTexts(const ScenarioRun& run) {
    std::vector<std::string> texts;
    for (const JsonValue& box : run.Events("messagebox")) {
        texts.push_back(box.StringOf("text"));
    }
    return texts;
}

// The report's lines as the printer received them.
std::vector<std::string> PrintedTexts(const ScenarioRun& run) {
    std::vector<std::string> texts;
    for (const JsonValue& call : run.Events("print")) {
        if (call.StringOf("call") == "TextOut") {
            texts.push_back(call.StringOf("text"));
        }
    }
    return texts;
}

// Names of the printer calls in order, the text lines among them. The tests read this list from
// its end to see how the document was closed.
std::vector<std::string> PrintCalls(const ScenarioRun& run) {
    std::vector<std::string> calls;
    for (const JsonValue& call : run.Events("print")) {
        calls.push_back(call.StringOf("call"));
    }
    return calls;
}

TEST(OutputsScenario, AllFourOutputsInTheirOrderFromOneReport) {
    // The numbers are control identifiers of dialog 200: 108 is the clipboard, 105 the text file,
    // 134 the printer, 107 Notepad and 116 Daily Statistics. Click 1 is OK, which starts the
    // report; the save and print lines stand before it because the dialogs they answer open during
    // that click.
    ScenarioRun run = RunReport(
        "printer vertres=3000 height=48 leading=2 avgwidth=20\n"
        "check 108 on\ncheck 105 on\ncheck 134 on\ncheck 107 on\ncheck 116 on\n"
        "save saved.txt\n"
        "print copies=1\n"
        "click 1\n",
        SeriesSeven());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.ErrorMessage(), "") << run.Summary();

    // Message boxes are left out of this filter, so a stray one would not show in the order; the
    // check for empty MessageTexts covers them.
    const std::vector<JsonValue> outputs =
        OnlyEvents(run.events, {"clipboard", "savedialog", "printdialog", "print", "exec"});
    EXPECT_EQ(Kinds(outputs),
              (std::vector<std::string>{"clipboard", "savedialog", "printdialog", "print", "exec"}))
        << Describe(outputs);
    EXPECT_TRUE(MessageTexts(run).empty()) << run.Summary();

    // The clipboard and the saved file hold the same report, whole.
    const JsonValue* clipboard = run.First("clipboard");
    ASSERT_NE(clipboard, nullptr);
    const std::string saved = run.ReadWorkFile("saved.txt");
    // Ten bytes for each of the 30 days is a low bar, but it keeps the comparison below from
    // passing on two empty texts.
    EXPECT_GT(saved.size(), 30u * 10u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both reports in full.
    EXPECT_TRUE(clipboard->StringOf("data") == saved);
    // CF_TEXT data ends in a zero byte, which the size counts and the file does not have: a file
    // of 1200 bytes goes with a size of 1201.
    EXPECT_EQ(clipboard->NumberOf("size"), static_cast<std::int64_t>(saved.size()) + 1);
    EXPECT_EQ(clipboard->StringOf("format"), "CF_TEXT");

    // Every report line was printed, one per TextOut, the first at y = 50.
    std::size_t lines = 0;
    for (char c : saved) {
        // Newlines are counted, not pieces between them, so a last line without one would be
        // missing from the total.
        lines += c == '\n' ? 1 : 0;
    }
    EXPECT_EQ(PrintedTexts(run).size(), lines);
    // Kept in a variable because the iterator found below points into it and is used in several
    // statements.
    const std::vector<JsonValue> printCalls = run.Events("print");
    const auto firstText = std::find_if(printCalls.begin(), printCalls.end(), [](auto& call) {
        return call.StringOf("call") == "TextOut";
    });
    ASSERT_NE(firstText, printCalls.end());
    // 50 is the height of 48 plus the leading of 2 from the script's printer line: printing begins
    // one line down from the top, not at 0.
    EXPECT_EQ(firstText->NumberOf("y"), 50);
    EXPECT_EQ(firstText->NumberOf("x"), 0);
    // Index -2 from the end is the last call but one: the document is ended first and the device
    // context deleted right after it.
    EXPECT_EQ(PrintCalls(run).end()[-2], "EndDoc");
    EXPECT_EQ(PrintCalls(run).back(), "DeleteDC");

    const JsonValue* exec = run.First("exec");
    ASSERT_NE(exec, nullptr);
    EXPECT_EQ(exec->StringOf("command"), "notepad.exe rep007.tmp");
    EXPECT_EQ(exec->StringOf("directory"), "C:\\");  // work/, the program's directory
    // The report files are gone after the run.
    EXPECT_EQ(run.ReadWorkFile("rep007.tmp"), "");
}

TEST(OutputsScenario, AReportAbove64KiBWithLongLinesReachesClipboardAndFileWhole) {
    // 114 is Multiple Months, 110 and 130 the first and last month, and 122 makes each category a
    // row. The spaces inside the quotes belong to the entry to select. Control 105 is not touched
    // although a file is expected: saving is on by default, which is why other tests switch it
    // off.
    ScenarioRun run = RunReport(
        "click 114\n"
        "select 110 \"     01 / 93\"\n"
        "select 130 \"     12 / 94\"\n"
        "click 122\n"
        "check 116 on\ncheck 108 on\n"
        "save big.txt\n"
        "click 1\n",
        LargeSeriesSeven());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.ErrorMessage(), "") << run.Summary();
    EXPECT_TRUE(MessageTexts(run).empty()) << run.Summary();

    const std::string saved = run.ReadWorkFile("big.txt");
    // 730 days of 12 categories are 8760 figures; at seven digits and one separator each, that is
    // about 70000 bytes, just over the 65536 wanted. Fewer months or shorter counts could drop
    // below it.
    EXPECT_GT(saved.size(), 65536u);
    std::size_t longest = 0, start = 0;
    // Start is the character after the previous newline, so end - start is the length of one line
    // without its newline; in "ab\ncde\n" the lengths are 2 and 3.
    for (std::size_t end = saved.find('\n'); end != std::string::npos;
         start = end + 1, end = saved.find('\n', start)) {
        longest = std::max(longest, end - start);
    }
    // With a category per row, one line holds the figures of all 730 days, well past this bound.
    // Without the check, a change of layout could leave the test without long lines and still
    // passing.
    EXPECT_GT(longest, 511u);

    const JsonValue* clipboard = run.First("clipboard");
    ASSERT_NE(clipboard, nullptr);
    EXPECT_TRUE(clipboard->StringOf("data") == saved);
    EXPECT_EQ(clipboard->NumberOf("size"), static_cast<std::int64_t>(saved.size()) + 1);
}

TEST(OutputsScenario, CancellingSaveAsOnlySaysSoAndPrintingFollows) {
    // The answer is for the message box that the cancelled dialog leads to; the print line is for
    // the dialog that must still follow.
    ScenarioRun run = RunReport(
        "check 134 on\n"
        "save cancel\n"
        "answer OK\n"
        "print copies=1\n"
        "click 1\n",
        SeriesSeven());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.ErrorMessage(), "") << run.Summary();

    EXPECT_EQ(MessageTexts(run), std::vector<std::string>{"Report was not saved to file."});
    const JsonValue* box = run.First("messagebox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->StringOf("caption"), "Tallimo  -  Create Report");
    EXPECT_EQ(box->StringOf("icon"), "information");
    const std::vector<JsonValue> order =
        OnlyEvents(run.events, {"savedialog", "messagebox", "printdialog", "print"});
    EXPECT_EQ(Kinds(order),
              (std::vector<std::string>{"savedialog", "messagebox", "printdialog", "print"}))
        << Describe(order);
    EXPECT_EQ(PrintCalls(run).end()[-2], "EndDoc");
}

// After printing, the main window gets the focus back; the keyboard must reach the dialog inside
// it again, so Enter runs the next report without a click first.
TEST(OutputsScenario, TheKeyboardReachesTheDialogAgainAfterPrinting) {
    // Saving is switched off so that no Save As dialog comes between. There is one print line for
    // each of the two reports, the first started by the click and the second by Enter.
    ScenarioRun run = RunReport(
        "check 105 off\ncheck 134 on\n"
        "print copies=1\n"
        "click 1\n"
        "print copies=1\n"
        "key enter\n",
        SeriesSeven());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.ErrorMessage(), "") << run.Summary();
    const std::vector<std::string> calls = PrintCalls(run);
    // If Enter did not reach the dialog, only the click's document would be started and the count
    // would be 1.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "StartDoc"), 2) << run.Summary();
    EXPECT_EQ(run.First("unused"), nullptr) << run.Summary();
}

TEST(OutputsScenario, AFailingSaveAsDialogIsReportedThenNotSaved) {
    // Two answers are needed because the failure brings two boxes: first the system error, then
    // the same notice a cancelled dialog gives.
    ScenarioRun run = RunReport(
        "save fail\n"
        "answer OK\nanswer OK\n"
        "click 1\n",
        SeriesSeven());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.ErrorMessage(), "") << run.Summary();

    const std::vector<JsonValue> boxes = run.Events("messagebox");
    // This must stop the test when it fails, since the lines below index both boxes.
    ASSERT_EQ(boxes.size(), 2u) << run.Summary();
    EXPECT_EQ(boxes[0].StringOf("text"), "Error starting Save File Dialog.\r\n\n");
    EXPECT_EQ(boxes[0].StringOf("caption"), "System Error");
    EXPECT_EQ(boxes[0].StringOf("icon"), "exclamation");
    EXPECT_EQ(boxes[1].StringOf("text"), "Report was not saved to file.");
    EXPECT_EQ(boxes[1].StringOf("icon"), "information");
}

TEST(OutputsScenario, CancelInTheProgressDialogAbortsAndGivesTheWindowBack) {
    ScenarioRun run = RunReport(
        "check 105 off\ncheck 134 on\ncheck 116 on\n"
        "print copies=2\n"
        "cancel-print after=5\n"
        "click 1\n"
        "dump\n",
        SeriesSeven());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.ErrorMessage(), "") << run.Summary();

    EXPECT_TRUE(MessageTexts(run).empty()) << run.Summary();
    const std::vector<std::string> calls = PrintCalls(run);
    // Guards the index -2 below, which needs at least two calls.
    ASSERT_GE(calls.size(), 2u);
    // A cancelled document is aborted instead of ended, but its device context is still deleted.
    EXPECT_EQ(calls.end()[-2], "AbortDoc");
    EXPECT_EQ(calls.back(), "DeleteDC");
    // The cancel comes after five lines, and no sixth may reach the printer.
    EXPECT_EQ(PrintedTexts(run).size(), 5u);

    const JsonValue* dump = run.First("dump");
    ASSERT_NE(dump, nullptr) << run.Summary();
    const JsonValue* windows = dump->Find("windows");
    ASSERT_NE(windows, nullptr);
    bool mainSeen = false;
    for (const JsonValue& window : windows->AsArray()) {
        EXPECT_NE(window.StringOf("template"), "100") << "the progress dialog is still there";
        // The progress dialog has the same title as the main window, so the title alone could
        // match either; only the main window has no template name.
        if (window.StringOf("title") == "Tallimo  -  Create Report" &&
            window.StringOf("template").empty()) {
            mainSeen = true;
            const JsonValue* enabled = window.Find("enabled");
            ASSERT_NE(enabled, nullptr);
            EXPECT_TRUE(enabled->AsBool());
        }
    }
    // Without this flag the loop would pass when no window matched at all.
    EXPECT_TRUE(mainSeen) << dump->Write();
}

TEST(OutputsScenario, AFailingOutputDoesNotStopTheNextOnes) {
    // The first GlobalAlloc fails, which hits the clipboard, the first output to run. The first
    // answer closes the box for that, the second the box for the failed Print dialog.
    ScenarioRun run = RunReport(
        "fail globalalloc 1\n"
        "check 108 on\ncheck 134 on\ncheck 107 on\n"
        "answer OK\n"
        "save saved.txt\n"
        "print fail\n"
        "answer OK\n"
        "click 1\n",
        SeriesSeven());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.ErrorMessage(), "") << run.Summary();

    EXPECT_EQ(MessageTexts(run),
              (std::vector<std::string>{"Insufficient memory.\r\n\nReport not copied to Clipboard.",
                                        "Error starting Print Dialog.\r\n\n"}));
    const std::vector<JsonValue> order =
        OnlyEvents(run.events, {"messagebox", "clipboard", "savedialog", "printdialog", "exec"});
    // The clipboard is in the filter but not in the expected list, so a copy made despite the
    // failure would show. Each box stands where its output would have been, and Notepad still
    // starts last.
    EXPECT_EQ(Kinds(order), (std::vector<std::string>{"messagebox", "savedialog", "printdialog",
                                                      "messagebox", "exec"}))
        << Describe(order);
    EXPECT_NE(run.ReadWorkFile("saved.txt"), "");
    EXPECT_TRUE(run.Events("print").empty());
}

TEST(OutputsScenario, CancellingThePrintDialogPrintsAndSaysNothing) {
    ScenarioRun run = RunReport(
        "check 105 off\ncheck 134 on\n"
        "print cancel\n"
        "click 1\n",
        SeriesSeven());
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.ErrorMessage(), "") << run.Summary();
    // The dialog must have appeared; otherwise the two empty lists below would also hold for a run
    // that never tried to print.
    ASSERT_NE(run.First("printdialog"), nullptr) << run.Summary();
    EXPECT_TRUE(run.Events("print").empty());
    EXPECT_TRUE(MessageTexts(run).empty());
}

}  // namespace
}  // namespace tallimo::testing
