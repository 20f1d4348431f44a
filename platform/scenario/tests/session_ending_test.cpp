// How a run ends: closed as a person would when the lines run out (a bounded number of times),
// the lines and answers left over, and what the transcript leaves out.
#include "session_fixture.h"

namespace platform::scenario::testing {
namespace {

// Counted by StubbornProc and set to 0 by the test that reads it.
int g_closes = 0;

// A main window that will not close.
LRESULT StubbornProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning here keeps WM_CLOSE from DefWindowProc, which would destroy the window. No quit
    // message is posted, so the program stays in its loop.
    if (message == WM_CLOSE) {
        ++g_closes;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// After the last line the session writes `end` and closes the main window. QuitOnDestroy then
// posts the quit message that lets MessageLoop return, and `exit` follows.
TEST(HeadlessEnding, LinesRunOutThenTheProgramIsClosed) {
    HeadlessResult result = RunHeadlessProgram("dump\n", [] {
        MakeWindow("Main", QuitOnDestroy);
        return MessageLoop();
    });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    std::vector<std::string> names;
    for (const JsonValue& event : result.events) {
        names.push_back(event.StringOf("event"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"show", "dump", "end", "exit"}));
}

TEST(HeadlessEnding, AProgramThatWillNotCloseIsAnError) {
    g_closes = 0;
    HeadlessResult result = RunHeadlessProgram("", [] {
        MakeWindow("Stubborn", StubbornProc);
        return MessageLoop();
    });
    EXPECT_EQ(result.status, kScenarioErrorStatus) << result.Transcript();
    EXPECT_EQ(result.error,
              "the scenario has ended and the program did not end after 5 Close commands to "
              "\"Stubborn\"");
    // The limit is what ends this run, since the window would swallow any number of Close
    // commands. The `end` event is written once, not per attempt.
    EXPECT_EQ(g_closes, 5);
    EXPECT_EQ(result.Events("end").size(), 1u);
}

// With no window there is nothing to send Close to, and GetMessage would wait forever, so the
// session stops the run at once.
TEST(HeadlessEnding, AProgramWithoutAWindowIsAnError) {
    HeadlessResult result = RunHeadlessProgram("", [] { return MessageLoop(); });
    EXPECT_EQ(result.status, kScenarioErrorStatus) << result.Transcript();
    EXPECT_EQ(result.error,
              "the scenario has ended, the program still runs and has no window to close");
}

// The `dump` line does not answer the box, and the session does not pick a button by itself when
// the lines run out.
TEST(HeadlessEnding, AMessageBoxLeftOpenIsAnError) {
    HeadlessResult result = RunHeadlessProgram("dump\n", [] {
        return MessageBox(nullptr, "Really?", "Question", MB_YESNO | MB_ICONQUESTION);
    });
    EXPECT_EQ(result.status, kScenarioErrorStatus) << result.Transcript();
    EXPECT_EQ(result.error, "missing answer for message box \"Question\": \"Really?\"");
}

TEST(HeadlessEnding, MessageBoxesAreOneEventEach) {
    // Zero is no button's id, so IDNO below can only have come from the box.
    int answer = 0;
    HeadlessResult result = RunHeadlessProgram("answer No\n", [&answer] {
        HWND main = MakeWindow("Main", QuitOnDestroy);
        answer = MessageBox(main, "Line one\r\nLine two", "Caption",
                            MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3 | MB_SYSTEMMODAL);
        // The program ends itself here, before the session has to close it, which is why the
        // expected names have no `end`.
        DestroyWindow(main);
        return MessageLoop();
    });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_EQ(answer, IDNO);
    std::vector<std::string> names;
    for (const JsonValue& event : result.events) {
        names.push_back(event.StringOf("event"));
    }
    // The box's own window, text and buttons give no `show` or `text` events.
    EXPECT_EQ(names, (std::vector<std::string>{"show", "messagebox", "exit"}));
    EXPECT_EQ(
        result.Events("messagebox")[0].Write(),
        "{\"event\":\"messagebox\",\"caption\":\"Caption\",\"text\":\"Line one\\u000D\\u000ALine "
        "two\",\"icon\":\"exclamation\",\"buttons\":\"yesnocancel\",\"default\":3,"
        "\"systemmodal\":true,\"owner\":\"Main\",\"answer\":\"No\"}");
}

// Asks its question from inside the handling of the OK click, so the box needs its answer while
// that `click` line is still being carried out. Exit code 3 means the box got OK and 4 means
// another answer.
BOOL AskingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == IDOK) {
        int answer = MessageBox(dialog, "Go on?", "Caption", MB_OKCANCEL);
        DestroyWindow(dialog);
        PostQuitMessage(answer == IDOK ? 3 : 4);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

int RunAskingDialog() {
    DialogTemplate t;
    t.name = "ASKING";
    t.cx = 100;
    t.cy = 40;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
    ControlTemplate ok;
    ok.id = IDOK;
    ok.kind = ControlKind::DefPushButton;
    ok.text = "OK";
    ok.cx = 40;
    ok.cy = 14;
    t.controls.push_back(ok);
    RegisterDialogTemplate(t);
    HWND dialog = CreateDialog(ProgramInstance(), "ASKING", nullptr, AskingDialogProc);
    MSG msg;
    // The dialog is modeless, so it needs a loop of its own. PostQuitMessage in AskingDialogProc
    // ends it, and its code comes back in `wParam`.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (!IsDialogMessage(dialog, &msg)) {
            DispatchMessage(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}

TEST(HeadlessEnding, LinesAndAnswersLeftOverAreListed) {
    HeadlessResult result = RunHeadlessProgram(
        "answer OK\nanswer Cancel\nprint cancel\nclick 1\nclick 1\nwait 5\n", RunAskingDialog);
    ASSERT_EQ(result.status, 3) << result.Transcript();
    ASSERT_EQ(result.Events("unrun").size(), 1u);
    EXPECT_EQ(result.Events("unrun")[0].Find("lines")->Write(),
              "[{\"line\":5,\"text\":\"click 1\"},{\"line\":6,\"text\":\"wait 5\"}]");
    ASSERT_EQ(result.Events("unused").size(), 1u);
    EXPECT_EQ(result.Events("unused")[0].Find("lines")->Write(),
              "[{\"line\":2,\"text\":\"answer Cancel\"},{\"line\":3,\"text\":\"print cancel\"}]");
    EXPECT_EQ(result.events.back().Write(), "{\"event\":\"exit\",\"code\":3}");
}

TEST(HeadlessEnding, AnAnswerReadWhileABoxWaitsAnswersIt) {
    HeadlessResult result = RunHeadlessProgram("answer OK\nanswer Cancel\nclick 1\n", [] {
        return MessageBox(nullptr, "Go on?", "Caption", MB_OKCANCEL) == IDOK ? 3 : 4;
    });
    ASSERT_EQ(result.status, 3) << result.Transcript();
    ASSERT_EQ(result.Events("unrun").size(), 1u);
    EXPECT_EQ(result.Events("unrun")[0].Find("lines")->Write(),
              "[{\"line\":2,\"text\":\"answer Cancel\"},{\"line\":3,\"text\":\"click 1\"}]");
    EXPECT_TRUE(result.Events("unused").empty());
}

// An answer has to name a button the box really has. It is not skipped to look for a better one;
// the error gives its line and the buttons on offer.
TEST(HeadlessEnding, AnAnswerWithoutItsButtonIsAnError) {
    HeadlessResult result = RunHeadlessProgram("answer Yes\n", [] {
        return MessageBox(nullptr, "Done.", "Caption", MB_OK | MB_ICONINFORMATION);
    });
    EXPECT_EQ(result.status, kScenarioErrorStatus) << result.Transcript();
    EXPECT_EQ(result.error,
              "line 1: answer Yes, but the message box \"Caption\": \"Done.\" has the buttons ok");
}

// A line that cannot be written (the disk filled up during the run) ends the run as a scenario
// error, told on standard error, and nothing more is written.
TEST(HeadlessEnding, ATranscriptLineThatCannotBeWrittenEndsTheRun) {
    // Sets up the session by hand, because RunHeadlessProgram collects the lines with a writer
    // that reports no failure.
    ResetCoreState();
    ReadResult read = ReadScenario("dump\ndump\ndump\n");
    ASSERT_FALSE(read.error);
    int lines = 0;
    // The writer returns an empty string for success and a message for failure. The first line
    // succeeds and each later one would fail.
    Transcript transcript([&lines](const std::string&) -> std::string {
        return ++lines < 2 ? "" : "cannot write the transcript t.jsonl: No space left on device";
    });
    headless::HeadlessDriver driver;
    // Neither an exit code of this program nor the error status, so a run that was not stopped
    // fails the check below.
    int status = -1;
    ::testing::internal::CaptureStderr();
    {
        Session session(std::move(read.scenario), transcript, driver,
                        [](int stopped) { throw StoppedByScenario{stopped}; });
        SetBackend(&session);
        try {
            session.Start();
            MakeWindow("LateFailure", QuitOnDestroy);
            session.Finish(MessageLoop());
        } catch (const StoppedByScenario& stop) {
            status = stop.status;
        }
        // Done on both paths, after a normal finish or a stop, and before the block ends and
        // destroys the session the backend pointer refers to.
        SetBackend(nullptr);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    ResetCoreState();
    EXPECT_EQ(status, kScenarioErrorStatus);
    // An error event would have raised the count to 3, so this also shows that the failure itself
    // is not sent to the transcript.
    EXPECT_EQ(lines, 2);  // the `show` of the window, then the first dump that failed
    EXPECT_NE(said.find("cannot write the transcript t.jsonl: No space left on device"),
              std::string::npos)
        << said;
}

}  // namespace
}  // namespace platform::scenario::testing
