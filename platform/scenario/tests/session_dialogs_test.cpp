// The common dialogs answered by `save` and `print` lines, the recording printer and
// `cancel-print`.
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/commdlg.h"
#include "platform/gdi.h"
#include "session_fixture.h"

namespace platform::scenario::testing {
namespace {

// ---- Save As ----

struct SaveResult {
    BOOL chosen;
    // Read right after the dialog returns. Cancel and failure both leave `chosen` false, so zero
    // here is what tells a cancel from a failure.
    DWORD error;
};
// Filled by AskToSave while the session runs and read by the test afterwards. Entries outlive a
// test, so a test that checks them clears the list first.
std::vector<SaveResult> g_saves;

// Pairs of label and pattern, each ended by a NUL. The literal's own terminator follows the last
// `\0` and gives the double NUL that ends the list, so the event shows four strings.
constexpr char kFilter[] = "Text Files (*.TXT)\0*.txt\0All Files (*.*)\0*.*\0";

// Returns 0 whatever the dialogs answer, so a nonzero status in these tests comes from the session
// and not from a cancelled or failed dialog.
int AskToSave(int times) {
    for (int i = 0; i < times; ++i) {
        // Made anew for each request, because a chosen path is written into this same buffer and
        // would otherwise become the next request's starting name.
        char file[128] = "*.txt";
        // The owner and the initial directory are not set here, yet the test expects both as null
        // in the event, so it relies on OPENFILENAME initialising its own members.
        OPENFILENAME request;
        request.lStructSize = 72;
        request.lpstrFilter = kFilter;
        request.lpstrFile = file;
        request.nMaxFile = sizeof file;
        request.lpstrTitle = "Tallimo  -  Save File As ...";
        request.lpstrDefExt = "txt";
        request.Flags = 0x880E;
        BOOL chosen = GetSaveFileName(&request);
        // The error is fetched before the next dialog of the loop, which would replace it.
        g_saves.push_back({chosen, CommDlgExtendedError()});
    }
    return 0;
}

// Three requests meet three `save` lines, one line each in scenario order. The event holds both
// sides: the request as the program filled it in and the answer it got.
TEST(HeadlessSaveDialog, AnswersInOrderAndRecordsTheRequest) {
    g_saves.clear();
    HeadlessResult result = RunHeadlessProgram("save \"out dir/r.txt\"\nsave cancel\nsave fail\n",
                                               [] { return AskToSave(3); });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    std::vector<JsonValue> dialogs = result.Events("savedialog");
    ASSERT_EQ(dialogs.size(), 3u) << result.Transcript();
    const JsonValue& first = dialogs[0];
    EXPECT_EQ(first.NumberOf("lStructSize"), 72);
    // Find's result is dereferenced, so the key has to be present with a null value; leaving it
    // out of the event would not do.
    EXPECT_TRUE(first.Find("hwndOwner")->IsNull());
    EXPECT_EQ(first.Find("lpstrFilter")->Write(),
              "[\"Text Files (*.TXT)\",\"*.txt\",\"All Files (*.*)\",\"*.*\"]");
    // Still the pattern the program asked with, although the answer goes back through the same
    // buffer; the chosen name is under `path`, without the quotes of the scenario line.
    EXPECT_EQ(first.StringOf("lpstrFile"), "*.txt");
    EXPECT_EQ(first.NumberOf("nMaxFile"), 128);
    EXPECT_EQ(first.StringOf("lpstrTitle"), "Tallimo  -  Save File As ...");
    EXPECT_EQ(first.StringOf("lpstrDefExt"), "txt");
    EXPECT_EQ(first.NumberOf("Flags"), 0x880E);
    EXPECT_TRUE(first.Find("lpstrInitialDir")->IsNull());
    EXPECT_EQ(first.StringOf("result"), "chosen");
    EXPECT_EQ(first.StringOf("path"), "out dir/r.txt");
    EXPECT_EQ(dialogs[1].StringOf("result"), "cancel");
    EXPECT_EQ(dialogs[2].StringOf("result"), "fail");
    ASSERT_EQ(g_saves.size(), 3u);
    EXPECT_FALSE(g_saves[1].chosen);
    EXPECT_EQ(g_saves[1].error, 0u);  // the user cancelled
    EXPECT_FALSE(g_saves[2].chosen);
    EXPECT_EQ(g_saves[2].error, CDERR_DIALOGFAILURE);
}

// A relative name in a `save` line is in the directory the program started in, also when the
// current directory has moved by the time the dialog is answered (the system's Save As moves
// it to the folder it opens in).
std::string SavedAfterMoving(bool move) {
    namespace fs = std::filesystem;
    const fs::path start = fs::current_path();
    // Declared outside the program function so that the name written by the dialog is still there
    // after the run.
    char file[128] = "*.txt";
    RunHeadlessProgram("save r.txt\n", [&] {
        if (move) {
            fs::current_path(fs::temp_directory_path());
        }
        OPENFILENAME request;
        request.lStructSize = 72;
        request.lpstrFilter = kFilter;
        request.lpstrFile = file;
        request.nMaxFile = sizeof file;
        GetSaveFileName(&request);
        // Put back inside the program, so the next run and the later tests begin in the same
        // directory. Comparing the moved and the unmoved result depends on that.
        fs::current_path(start);
        return 0;
    });
    return file;
}

TEST(HeadlessSaveDialog, ARelativeNameIsInTheDirectoryTheProgramStartedIn) {
    const std::string unmoved = SavedAfterMoving(false);
    // Without this check the comparison below would also pass if neither run had written a name
    // into the buffer.
    EXPECT_NE(unmoved, "*.txt");
    EXPECT_EQ(SavedAfterMoving(true), unmoved);
}

TEST(HeadlessSaveDialog, WithoutAnAnswerTheRunStops) {
    struct Case {
        const char* scenario;
        const char* error;
    };
    const Case cases[] = {
        {"", "missing answer for the Save As dialog \"Tallimo  -  Save File As ...\""},
        {"dump\nanswer OK\nclick 1\nsave x.txt\n",
         "line 3: the Save As dialog is open and takes only its answer (save ...) before this "
         "line"},
        {"wait 10\nsave x.txt\n",
         "line 1: the Save As dialog is open and takes only its answer (save ...) before this "
         "line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        HeadlessResult result = RunHeadlessProgram(c.scenario, [] { return AskToSave(1); });
        // The stop is thrown out through AskToSave, so this status comes from the exception and
        // not from the program's 0.
        EXPECT_EQ(result.status, kScenarioErrorStatus) << result.Transcript();
        EXPECT_EQ(result.error, c.error);
    }
}

// The `dump` on the way to the answer still gives its event. The `answer OK` is kept for a message
// box, and as none comes it is listed as unused at the end, which is not an error.
TEST(HeadlessSaveDialog, ReadsAheadToTheAnswerPastOtherAnswers) {
    g_saves.clear();
    HeadlessResult result =
        RunHeadlessProgram("answer OK\ndump\nsave cancel\n", [] { return AskToSave(1); });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_EQ(result.Events("savedialog").size(), 1u);
    EXPECT_EQ(result.Events("dump").size(), 1u);
    ASSERT_EQ(result.Events("unused").size(), 1u);
    EXPECT_EQ(result.Events("unused")[0].Find("lines")->Write(),
              "[{\"line\":1,\"text\":\"answer OK\"}]");
}

// ---- Print and the recording printer ----

struct PrintSeen {
    BOOL chosen = FALSE;
    DWORD error = 0;
    WORD copies = 0;
    TEXTMETRIC metrics;
    int vertres = 0;
    // Counted by PrintUntilCancelled; PrintThreeLines leaves it at 0.
    int textOuts = 0;
};
// Each printing program resets this at its start, so a test reads the values of its own run.
PrintSeen g_print;

// Returns the printer's device context, or null when the dialog was cancelled or failed. The
// caller has to delete it. `nCopies` is left unset in the request and read back afterwards, since
// the dialog puts the answer's number there.
HDC AskToPrint() {
    PRINTDLG request;
    request.lStructSize = 52;
    request.Flags = 0x410C;
    request.lpPrintTemplateName = "D_COMPRN";
    g_print.chosen = PrintDlg(&request);
    g_print.error = CommDlgExtendedError();
    g_print.copies = request.nCopies;
    return request.hDC;
}

// A complete job in the order the printer test compares call by call. Without a printer it returns
// 1 before StartDoc, and CancelAndFailReturnNoPrinter expects that 1 as the status.
int PrintThreeLines() {
    g_print = {};
    HDC dc = AskToPrint();
    if (!dc) {
        return 1;
    }
    DOCINFO doc{10, "Tallimo Report", nullptr};
    StartDoc(dc, &doc);
    StartPage(dc);
    // Has to come before the text is placed, because the line step is taken from these metrics.
    GetTextMetrics(dc, &g_print.metrics);
    g_print.vertres = GetDeviceCaps(dc, VERTRES);
    // The second line holds a tab and the third a single byte above 127, to show how the
    // transcript writes characters outside plain ASCII text.
    const char* lines[] = {"Statistics for", "A\tB", "caf\xE9"};
    int y = 0;
    for (const char* line : lines) {
        // The step is added before drawing, so the first line is not at 0. With height 48 and
        // leading 2 the lines go to 50, 100 and 150.
        y += g_print.metrics.tmHeight + g_print.metrics.tmExternalLeading;
        TextOut(dc, 0, y, line, static_cast<int>(std::strlen(line)));
    }
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    return 0;
}

TEST(HeadlessPrintDialog, RecordsTheRequestAndEveryJobCall) {
    HeadlessResult result = RunHeadlessProgram(
        "printer vertres=3000 height=48 leading=2 avgwidth=20\nprint copies=2\n", PrintThreeLines);
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_TRUE(g_print.chosen);
    EXPECT_EQ(g_print.copies, 2);
    EXPECT_EQ(g_print.metrics.tmHeight, 48);
    EXPECT_EQ(g_print.metrics.tmExternalLeading, 2);
    EXPECT_EQ(g_print.metrics.tmAveCharWidth, 20);
    EXPECT_EQ(g_print.vertres, 3000);

    std::vector<JsonValue> dialogs = result.Events("printdialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].NumberOf("lStructSize"), 52);
    EXPECT_EQ(dialogs[0].NumberOf("Flags"), 0x410C);
    EXPECT_EQ(dialogs[0].StringOf("lpPrintTemplateName"), "D_COMPRN");
    EXPECT_EQ(dialogs[0].NumberOf("nCopies"), 0);  // as the program asked
    EXPECT_TRUE(dialogs[0].Find("hDevMode")->IsNull());
    EXPECT_EQ(dialogs[0].StringOf("result"), "chosen");
    // The number from the `print` line, kept apart from `nCopies`, which holds what the program
    // asked with.
    EXPECT_EQ(dialogs[0].NumberOf("copies"), 2);

    std::string calls;
    for (const JsonValue& event : result.Events("print")) {
        calls += event.Write() + "\n";
    }
    EXPECT_EQ(
        calls,
        "{\"event\":\"print\",\"call\":\"StartDoc\",\"document\":\"Tallimo Report\"}\n"
        "{\"event\":\"print\",\"call\":\"StartPage\"}\n"
        "{\"event\":\"print\",\"call\":\"TextOut\",\"x\":0,\"y\":50,\"text\":\"Statistics for\"}\n"
        "{\"event\":\"print\",\"call\":\"TextOut\",\"x\":0,\"y\":100,\"text\":\"A\\u0009B\"}\n"
        "{\"event\":\"print\",\"call\":\"TextOut\",\"x\":0,\"y\":150,\"text\":\"caf\xC3\xA9\"}\n"
        "{\"event\":\"print\",\"call\":\"EndPage\"}\n"
        "{\"event\":\"print\",\"call\":\"EndDoc\"}\n"
        "{\"event\":\"print\",\"call\":\"DeleteDC\"}\n");
}

TEST(HeadlessPrintDialog, CancelAndFailReturnNoPrinter) {
    struct Case {
        const char* scenario;
        const char* result;
        DWORD error;
    };
    const Case cases[] = {
        {"print cancel\n", "cancel", 0},
        {"print fail\n", "fail", CDERR_DIALOGFAILURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        HeadlessResult result = RunHeadlessProgram(c.scenario, PrintThreeLines);
        EXPECT_EQ(result.status, 1) << result.Transcript();
        EXPECT_FALSE(g_print.chosen);
        EXPECT_EQ(g_print.error, c.error);
        ASSERT_EQ(result.Events("printdialog").size(), 1u);
        EXPECT_EQ(result.Events("printdialog")[0].StringOf("result"), c.result);
        // PrintThreeLines gave up before StartDoc, so not even a DeleteDC is recorded.
        EXPECT_TRUE(result.Events("print").empty());
    }
}

// The second of the three TextOut calls is made to fail, so "A\tB" leaves no event while the first
// and third lines do. The status stays 0 because PrintThreeLines does not look at TextOut's
// result.
TEST(HeadlessPrintDialog, AnInjectedFaultNeverReachesThePrinter) {
    HeadlessResult result = RunHeadlessProgram("fail textout 2\nprint copies=1\n", PrintThreeLines);
    ASSERT_EQ(result.status, 0) << result.Transcript();
    std::vector<JsonValue> texts;
    for (const JsonValue& event : result.Events("print")) {
        if (event.StringOf("call") == "TextOut") {
            texts.push_back(event);
        }
    }
    ASSERT_EQ(texts.size(), 2u) << result.Transcript();
    // StringOf gives back the program's own single byte E9, whereas Write in the test above gives
    // UTF-8.
    EXPECT_EQ(texts[1].StringOf("text"), "caf\xE9");
}

// ---- cancel-print ----

bool g_cancelled = false;
// Null when the job runs without a dialog; AbortProc then dispatches each message itself.
HWND g_progress;

// Command 101 is the button that RegisterProgressDialog puts in the template. Pressing it sets the
// flag that both AbortProc and the print loop look at.
BOOL ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == 101) {
        g_cancelled = true;
        DestroyWindow(dialog);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// Handles waiting messages while a job is printing, which is how a modeless dialog gets its clicks
// during a busy loop. A FALSE result tells the printer to give up the job.
BOOL AbortProc(HDC, int) {
    MSG msg;
    // PeekMessage returns at once on an empty queue; GetMessage would hold up the job until a
    // message came.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!g_progress || !IsDialogMessage(g_progress, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return g_cancelled ? FALSE : TRUE;
}

void RegisterProgressDialog() {
    DialogTemplate t;
    t.name = "100";
    t.caption = "Printing";
    t.cx = 153;
    t.cy = 41;
    // WS_VISIBLE lets CreateDialog show the dialog by itself, as PrintUntilCancelled makes no
    // ShowWindow call.
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
    ControlTemplate cancel;
    // Must match the number ProgressProc tests. It is not IDCANCEL, so `cancel-print` has to
    // recognise the button without that id.
    cancel.id = 101;
    cancel.kind = ControlKind::PushButton;
    cancel.text = "Cancel";
    cancel.x = 94;
    cancel.y = 20;
    cancel.cx = 51;
    cancel.cy = 14;
    cancel.style = WS_TABSTOP;
    t.controls.push_back(cancel);
    RegisterDialogTemplate(t);
}

// Prints up to ten chunks while the progress dialog (if `withDialog`) offers Cancel.
int PrintUntilCancelled(bool withDialog) {
    g_print = {};
    g_cancelled = false;
    g_progress = nullptr;
    RegisterProgressDialog();
    HDC dc = AskToPrint();
    if (!dc) {
        return 1;
    }
    DOCINFO doc{10, "Tallimo Report", nullptr};
    StartDoc(dc, &doc);
    SetAbortProc(dc, AbortProc);
    if (withDialog) {
        g_progress = CreateDialog(ProgramInstance(), "100", nullptr, ProgressProc);
    }
    StartPage(dc);
    // The loop handles no messages itself, so the flag can change only during TextOut. If that
    // happens in the third call, the count still goes to 3 and the check before the fourth ends
    // the loop.
    for (int i = 0; i < 10 && !g_cancelled; ++i) {
        TextOut(dc, 0, 10 * i, "chunk", 5);
        ++g_print.textOuts;
    }
    if (g_cancelled) {
        AbortDoc(dc);
    } else {
        EndPage(dc);
        EndDoc(dc);
    }
    if (g_progress) {
        DestroyWindow(g_progress);
    }
    DeleteDC(dc);
    return 0;
}

TEST(HeadlessCancelPrint, PressesCancelAfterTheNthChunk) {
    HeadlessResult result = RunHeadlessProgram("print copies=1\ncancel-print after=3\n",
                                               [] { return PrintUntilCancelled(true); });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_TRUE(g_cancelled);
    EXPECT_EQ(g_print.textOuts, 3);
    std::vector<std::string> calls;
    for (const JsonValue& event : result.Events("print")) {
        calls.push_back(event.StringOf("call"));
    }
    // AbortDoc takes the place of EndPage and EndDoc, while the device context is still deleted.
    EXPECT_EQ(calls, (std::vector<std::string>{"StartDoc", "StartPage", "TextOut", "TextOut",
                                               "TextOut", "AbortDoc", "DeleteDC"}));
    EXPECT_TRUE(result.Events("unused").empty());
}

// Ten chunks never reach the fiftieth, so the job ends normally. The line that never took effect
// is reported as unused and does not fail the run.
TEST(HeadlessCancelPrint, AJobThatEndsFirstLeavesTheLineUnused) {
    HeadlessResult result = RunHeadlessProgram("print copies=1\ncancel-print after=50\n",
                                               [] { return PrintUntilCancelled(true); });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_FALSE(g_cancelled);
    EXPECT_EQ(g_print.textOuts, 10);
    ASSERT_EQ(result.Events("unused").size(), 1u) << result.Transcript();
    EXPECT_EQ(result.Events("unused")[0].Find("lines")->Write(),
              "[{\"line\":2,\"text\":\"cancel-print after=50\"}]");
}

// With no dialog to press, the run stops at the third chunk and the error names the `cancel-print`
// line, not the `print` line.
TEST(HeadlessCancelPrint, WithoutAProgressDialogTheRunStops) {
    HeadlessResult result = RunHeadlessProgram("print copies=1\ncancel-print after=3\n",
                                               [] { return PrintUntilCancelled(false); });
    EXPECT_EQ(result.status, kScenarioErrorStatus) << result.Transcript();
    EXPECT_EQ(result.error,
              "line 2: no modeless dialog with a Cancel button is shown after 3 printed chunks");
}

}  // namespace
}  // namespace platform::scenario::testing
