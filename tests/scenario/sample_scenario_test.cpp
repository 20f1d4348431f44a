// The sample program driven through its scenarios: the layer end to end, as a person would use
// it, and every kind of event it gives.
#include <gtest/gtest.h>

#include "run_scenario.h"

namespace tallimo::testing {
namespace {

ScenarioRun RunSample(const std::string& scenario, const ScenarioOptions& options = {}) {
    return RunScenario(TALLIMO_SAMPLE_PROGRAM, scenario, options);
}

// The texts the status line (control 140) was given, in order.
std::vector<std::string> StatusTexts(const ScenarioRun& run) {
    std::vector<std::string> texts;
    // The order of the events is kept, so front() is the start-up text and back() the latest one.
    for (const JsonValue& event : run.Events("text")) {
        if (event.StringOf("window") == "SAMPLE" && event.NumberOf("id") == 140) {
            texts.push_back(event.StringOf("text"));
        }
    }
    return texts;
}

// Finds the first control with this id in a window made from the named template, or null if there
// is none. The pointer leads into the dump, so the dump must outlive it. Controls that share an
// id, such as the labels with -1, cannot be told apart this way.
const JsonValue* Control(const JsonValue& dump, const std::string& templateName, int id) {
    for (const JsonValue& window : dump.Find("windows")->AsArray()) {
        if (window.StringOf("template") != templateName) {
            continue;
        }
        for (const JsonValue& control : window.Find("controls")->AsArray()) {
            if (control.NumberOf("id") == id) {
                return &control;
            }
        }
    }
    return nullptr;
}

// The dump is the last line, so it shows the dialog after every choice and after OK has written
// the status.
TEST(ScenarioSample, TypesAndChoosesThenShowsTheChoices) {
    ScenarioRun run = RunSample(
        "check 102 on\n"
        "check 112 on\n"
        "select 120 Mar\n"
        "type 130 \"Zoë\"\n"
        "click 1\n"
        "dump\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    // The typed letter reaches the program as the single byte EB. The colon after the escape also
    // ends it, since \x takes in every hex digit that follows.
    EXPECT_EQ(StatusTexts(run).back(), "Hello, Zo\xEB: weekly, table, March");

    const JsonValue* dump = run.First("dump");
    ASSERT_NE(dump, nullptr) << run.Summary();
    const JsonValue::Array& windows = dump->Find("windows")->AsArray();
    // The main window comes first and its child dialog second. Only the dialog was made from a
    // template, hence the null template of the first.
    ASSERT_EQ(windows.size(), 2u) << run.Summary();
    EXPECT_TRUE(windows[0].Find("template")->IsNull());
    EXPECT_EQ(windows[0].StringOf("class"), "SampleMain");
    EXPECT_EQ(windows[0].StringOf("title"), "Tallimo Sample");
    EXPECT_EQ(windows[1].StringOf("template"), "SAMPLE");
    EXPECT_TRUE(windows[1].Find("visible")->AsBool());

    const JsonValue* daily = Control(*dump, "SAMPLE", 101);
    const JsonValue* weekly = Control(*dump, "SAMPLE", 102);
    const JsonValue* month = Control(*dump, "SAMPLE", 120);
    const JsonValue* name = Control(*dump, "SAMPLE", 130);
    // Each lookup can give null, so all four are checked before the first is dereferenced.
    ASSERT_TRUE(daily && weekly && month && name) << run.Summary();
    EXPECT_EQ(daily->StringOf("kind"), "radio");
    EXPECT_EQ(daily->NumberOf("checked"), 0);
    EXPECT_EQ(weekly->NumberOf("checked"), 1);
    EXPECT_EQ(month->StringOf("kind"), "combobox");
    // The selection counts from 0: "Mar" picked the third of the three items, which is index 2.
    EXPECT_EQ(month->NumberOf("selection"), 2);
    EXPECT_EQ(month->Find("items")->AsArray().size(), 3u);
    EXPECT_EQ(name->StringOf("kind"), "edit");
    EXPECT_EQ(name->StringOf("text"), "Zo\xEB");
    EXPECT_EQ(name->NumberOf("limit"), 8);

    // The lines ran out with the program still open: it was closed as a person would.
    std::vector<JsonValue> tail = OnlyEvents(run.events, {"end", "exit"});
    // Exactly one "end" and one "exit" may occur, in that order. Filtering first keeps the check
    // independent of the other events in between.
    ASSERT_EQ(tail.size(), 2u) << run.Summary();
    EXPECT_EQ(tail[0].StringOf("event"), "end");
    EXPECT_EQ(tail[1].NumberOf("code"), 0);
    EXPECT_EQ(run.events.back().StringOf("event"), "exit");
}

// Enter has to reach OK although the focus is in the edit, and Escape has to act as Cancel. The
// answer stands after the key because the box is already open when that line is read.
TEST(ScenarioSample, EnterPressesTheDefaultButtonAndEscapeCancels) {
    ScenarioRun run = RunSample(
        "type 130 Ann\n"
        "key enter\n"
        "key escape\n"
        "answer Yes\n");
    ASSERT_EQ(run.exitStatus, 4) << run.Summary();
    EXPECT_EQ(StatusTexts(run).back(), "Hello, Ann: daily, text, January");
    const JsonValue* box = run.First("messagebox");
    ASSERT_NE(box, nullptr) << run.Summary();
    // The event is compared as written, so a renamed, added or reordered field fails here too. The
    // default button counts from 1, so 1 is Yes.
    EXPECT_EQ(box->Write(),
              "{\"event\":\"messagebox\",\"caption\":\"Sample\",\"text\":\"Quit the sample?\","
              "\"icon\":\"question\",\"buttons\":\"yesno\",\"default\":1,\"systemmodal\":false,"
              "\"owner\":\"SAMPLE\",\"answer\":\"Yes\"}");
    // An "end" event marks a program still open when the lines ran out; here the Yes closed it
    // first.
    EXPECT_FALSE(run.First("end")) << "the program ended by itself";
    EXPECT_EQ(run.events.back().Write(), "{\"event\":\"exit\",\"code\":4}");
}

// An answer given before any box is open waits in a queue. The first OK click finds no name and
// its box takes the answer; the second click has a name, so it opens no box and needs no answer.
TEST(ScenarioSample, QueuedAnswerIsTakenByTheNextBox) {
    ScenarioRun run = RunSample(
        "answer OK\n"
        "click 1\n"  // no name typed
        "type 130 Bo\n"
        "click 1\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    std::vector<JsonValue> boxes = run.Events("messagebox");
    ASSERT_EQ(boxes.size(), 1u) << run.Summary();
    EXPECT_EQ(boxes[0].StringOf("text"), "Please type a name.");
    EXPECT_EQ(boxes[0].StringOf("icon"), "exclamation");
    EXPECT_EQ(boxes[0].StringOf("buttons"), "ok");
    EXPECT_EQ(boxes[0].StringOf("answer"), "OK");
    EXPECT_EQ(StatusTexts(run).back(), "Hello, Bo: daily, text, January");
}

// No answer is queued, so the box stays open while the next lines run. Enter then presses the
// box's default button and not the dialog's OK.
TEST(ScenarioSample, InputWhileABoxIsOpenGoesToTheBox) {
    ScenarioRun run = RunSample(
        "click 150\n"  // "Start the timer?" with No as its default button
        "dump\n"
        "key enter\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    const JsonValue* box = run.First("messagebox");
    ASSERT_NE(box, nullptr) << run.Summary();
    EXPECT_EQ(box->StringOf("buttons"), "yesnocancel");
    // Counted from 1 among Yes, No and Cancel, the second button is No.
    EXPECT_EQ(box->NumberOf("default"), 2);
    EXPECT_EQ(box->StringOf("answer"), "No");
    EXPECT_EQ(StatusTexts(run).back(), "No timer");
    // While the box was open the dump showed it, over a disabled main window.
    const JsonValue::Array& windows = run.First("dump")->Find("windows")->AsArray();
    // The box is listed last, after the main window and the dialog.
    ASSERT_EQ(windows.size(), 3u) << run.Summary();
    EXPECT_FALSE(windows[0].Find("enabled")->AsBool());
    EXPECT_EQ(windows[2].StringOf("template"), "#messagebox");
    EXPECT_EQ(windows[2].StringOf("title"), "Sample");
}

// No real time needs to pass. Two ticks have come after 2500 ms and the third after 3500 ms, which
// fits a tick every 1000 ms.
TEST(ScenarioSample, TimerTicksOnlyAsVirtualTimePasses) {
    ScenarioRun run = RunSample(
        "answer Yes\n"
        "click 150\n"
        "wait 2500\n"
        "dump\n"
        "wait 1000\n"
        "dump\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    // The whole list is compared, so a tick too many or a tick after the timer is done would fail
    // as well.
    EXPECT_EQ(StatusTexts(run), (std::vector<std::string>{"Ready", "Timer started", "Tick 1",
                                                          "Tick 2", "Tick 3", "Timer done"}));
    std::vector<JsonValue> dumps = run.Events("dump");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Control(dumps[0], "SAMPLE", 140)->StringOf("text"), "Tick 2");
    EXPECT_EQ(Control(dumps[1], "SAMPLE", 140)->StringOf("text"), "Timer done");
}

// Eleven letters are typed and the first eight stay; the rest are dropped without an error.
TEST(ScenarioSample, EditKeepsToItsLimit) {
    ScenarioRun run = RunSample("type 130 \"abcdefghijk\"\ndump\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    EXPECT_EQ(Control(*run.First("dump"), "SAMPLE", 130)->StringOf("text"), "abcdefgh");
}

TEST(ScenarioSample, ClipboardHelpAndExecLeaveTheProgramAsEvents) {
    ScenarioRun run = RunSample("click 160\nclick 170\nclick 180\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    std::vector<JsonValue> outside = OnlyEvents(run.events, {"clipboard", "help", "exec"});
    ASSERT_EQ(outside.size(), 3u) << run.Summary();
    // The size is 6 for the five letters of "Ready" because the terminating zero counts.
    EXPECT_EQ(outside[0].Write(),
              "{\"event\":\"clipboard\",\"format\":\"CF_TEXT\",\"data\":\"Ready\",\"size\":6}");
    EXPECT_EQ(outside[1].Write(),
              "{\"event\":\"help\",\"file\":\"sample.hlp\",\"command\":\"context\",\"data\":12}");
    EXPECT_EQ(outside[2].StringOf("command"), "notepad.exe notes.txt");
    // Only the presence of a directory is checked, not which one it is.
    EXPECT_FALSE(outside[2].StringOf("directory").empty());
}

TEST(ScenarioSample, SettingsAreWhatTheProgramSees) {
    if (OnRealWindows()) {
        GTEST_SKIP() << "time is virtual (noon of the scenario's day) only headless";
    }
    ScenarioRun plain = RunSample("click 190\n");
    ASSERT_EQ(plain.exitStatus, 0) << plain.Summary();
    // Defaults: Windows 3.10, the 3-D controls 2.04 registering, noon of today.
    std::string text = StatusTexts(plain).back();
    // The 28 characters end with the first digit of the year, and the last eight are the time. The
    // rest of the date is left unchecked because it is today's.
    EXPECT_EQ(text.substr(0, 28), "Windows 3.10, 3-D 0204 on, 2") << text;
    EXPECT_EQ(text.substr(text.size() - 8), "12:00:00") << text;

    // The settings stand before the first action, as the scenario language demands. The wait of
    // 61500 ms moves the clock from noon by 61 whole seconds, giving 12:01:01.
    ScenarioRun set = RunSample(
        "date 1994-02-28\n"
        "version 3.95\n"
        "ctl3d version 0x0220\n"
        "ctl3d fail\n"
        "wait 61500\n"
        "click 190\n");
    ASSERT_EQ(set.exitStatus, 0) << set.Summary();
    EXPECT_EQ(StatusTexts(set).back(), "Windows 3.95, 3-D 0220 off, 1994-02-28 12:01:01");
}

// WinMain sees a previous instance, shows its box and returns before the message loop, so only the
// answer queued up front is used.
TEST(ScenarioSample, AnotherCopyRefusesAndLeavesTheLinesUnrun) {
    ScenarioRun run = RunSample(
        "another-copy\n"
        "answer OK\n"
        "click 1   # never reached\n"
        "answer Yes\n");
    ASSERT_EQ(run.exitStatus, 1) << run.Summary();
    const JsonValue* box = run.First("messagebox");
    ASSERT_NE(box, nullptr) << run.Summary();
    EXPECT_EQ(box->StringOf("text"), "The sample runs already.");
    // WinMain passes no owner to this box, since no window exists yet.
    EXPECT_TRUE(box->Find("owner")->IsNull());
    const JsonValue* unrun = run.First("unrun");
    ASSERT_NE(unrun, nullptr) << run.Summary();
    // Lines keep their numbers in the scenario, counted from 1, and the trailing comment is not
    // part of the reported text.
    EXPECT_EQ(unrun->Find("lines")->Write(),
              "[{\"line\":3,\"text\":\"click 1\"},{\"line\":4,\"text\":\"answer Yes\"}]");
    // The two lists differ: "unrun" holds lines never read, "unused" holds answers read and queued
    // but taken by no box.
    EXPECT_FALSE(run.First("unused")) << "answer Yes was never read, so never queued";
    EXPECT_FALSE(run.First("error"));
}

// The quit box takes the first answer, so the second and the save line stay queued. Every line was
// read, hence no "unrun" event.
TEST(ScenarioSample, AnswersLeftOverAreListedAsUnused) {
    ScenarioRun run = RunSample(
        "answer Yes\n"
        "answer No\n"
        "save out.txt\n"
        "key escape\n");
    ASSERT_EQ(run.exitStatus, 4) << run.Summary();
    const JsonValue* unused = run.First("unused");
    ASSERT_NE(unused, nullptr) << run.Summary();
    EXPECT_EQ(unused->Find("lines")->Write(),
              "[{\"line\":2,\"text\":\"answer No\"},{\"line\":3,\"text\":\"save out.txt\"}]");
    EXPECT_FALSE(run.First("unrun"));
}

TEST(ScenarioSample, FaultsTakeTheProgramDownItsFailurePaths) {
    struct Case {
        const char* scenario;
        const char* boxText;
        int exitStatus;
    };
    // The answers stand before the click because the boxes open while the click is being handled.
    // The timer case needs two: Yes to "Start the timer?" and OK to the failure box. A failed
    // dialog ends start-up with status 2, while the other faults leave the program running to a
    // normal close.
    const Case cases[] = {
        {"fail globalalloc\nanswer OK\nclick 160\n", "Not enough memory to copy.", 0},
        {"fail globallock\nanswer OK\nclick 160\n", "Not enough memory to copy.", 0},
        {"fail settimer\nanswer Yes\nanswer OK\nclick 150\n", "No timer left.", 0},
        {"fail createdialog\nanswer OK\n", "Unable to display dialog", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        ScenarioRun run = RunSample(c.scenario);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.Summary();
        std::vector<JsonValue> boxes = run.Events("messagebox");
        ASSERT_FALSE(boxes.empty()) << run.Summary();
        // The last box is the one compared, since the timer case shows its question first.
        EXPECT_EQ(boxes.back().StringOf("text"), c.boxText);
        // Holds for the copy cases above all: a failed allocation or lock must leave the clipboard
        // alone.
        EXPECT_FALSE(run.First("clipboard"));
    }
    // Run once more for the details the table does not hold: the caption, icon and modality
    // WinMain gives its start-up box.
    ScenarioRun noDialog = RunSample("fail createdialog\nanswer OK\n");
    const JsonValue* box = noDialog.First("messagebox");
    ASSERT_NE(box, nullptr) << noDialog.Summary();
    EXPECT_EQ(box->StringOf("caption"), "System Error");
    EXPECT_EQ(box->StringOf("icon"), "stop");
    EXPECT_TRUE(box->Find("systemmodal")->AsBool());
}

TEST(ScenarioSample, TheCommandLineIsTheArgumentsJoined) {
    ScenarioRun run = RunSample("", {.arguments = {"7", "/r", "/I"}});
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    // The arguments arrive joined by single spaces, in their order, and are shown in the very
    // first status text.
    EXPECT_EQ(StatusTexts(run).front(), "Ready: 7 /r /I");
}

TEST(ScenarioSample, TranscriptGoesToStandardOutputByDefault) {
    ScenarioRun run = RunSample("dump\n", {.environment = {{"TALLIMO_TRANSCRIPT", ""}}});
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    // The events went to standard output, so the transcript the harness collects has nothing in
    // it.
    EXPECT_TRUE(run.transcript.empty());
    EXPECT_NE(run.standardOutput.find("{\"event\":\"dump\",\"windows\":["), std::string::npos)
        << run.standardOutput;
    // The newline belongs to the check: each event ends its own line.
    EXPECT_NE(run.standardOutput.find("{\"event\":\"exit\",\"code\":0}\n"), std::string::npos);
}

}  // namespace
}  // namespace tallimo::testing
