/*
 * Checks printing from the print dialog to the device. The fixture's helper queues a dialog answer
 * holding a recording printer, runs PrintDlg and hands back the device context; the tests then
 * make document calls on that context and compare the printer's log with what should have got
 * through. Some tests add an abort procedure, which is a plain function and therefore keeps its
 * state in globals that the tests set before use.
 */
#include "core_test_support.h"
#include "fake_printer.h"

namespace platform::testing {
namespace {

class CoreGdiTest : public CoreTest {
  protected:
    // The answer has to be queued before PrintDlg runs, because the fake takes it during the call
    // and an empty queue counts as a cancel.
    HDC Printer(int copies = 1) {
        PrintDialogAnswer answer;
        answer.kind = PrintDialogAnswer::Chosen;
        answer.copies = copies;
        answer.printer = std::make_unique<FakePrinter>(&log);
        fake.printAnswers.push_back(std::move(answer));
        PRINTDLG request;
        request.Flags = 0x410C;
        request.lpPrintTemplateName = "D_COMPRN";
        EXPECT_TRUE(PrintDlg(&request));
        // Kept so that a test can look at the copies and device blocks after the helper has
        // returned.
        lastRequest = request;
        return request.hDC;
    }

    PrinterLog log;
    PRINTDLG lastRequest;
};

int g_abortCalls = 0;
// What the procedure returns: TRUE lets the job go on, FALSE asks for it to stop.
BOOL g_abortAnswer = TRUE;
BOOL CountingAbortProc(HDC, int) {
    ++g_abortCalls;
    return g_abortAnswer;
}

TEST_F(CoreGdiTest, AJobGoesToThePrinterInOrder) {
    HDC dc = Printer();
    ASSERT_TRUE(dc);
    DOCINFO info;
    info.cbSize = 10;
    info.lpszDocName = "Tallimo Report";
    EXPECT_GT(StartDoc(dc, &info), 0);
    EXPECT_GT(StartPage(dc), 0);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 50);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3000);
    // The count of 10 covers just "Statistics"; the tab and the word after it must not reach the
    // printer.
    EXPECT_TRUE(TextOut(dc, 0, 50, "Statistics\tfor", 10));
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"StartDoc Tallimo Report", "StartPage",
                                                   "TextOut 0 50 Statistics", "EndPage", "EndDoc",
                                                   "Deleted"}));
    // The context is gone.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_FALSE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 0);
}

TEST_F(CoreGdiTest, TheAbortProcedureRunsFromTextOutAndEndPage) {
    HDC dc = Printer();
    g_abortCalls = 0;
    g_abortAnswer = TRUE;
    EXPECT_GT(SetAbortProc(dc, CountingAbortProc), 0);
    StartDoc(dc, nullptr);
    StartPage(dc);
    TextOut(dc, 0, 50, "a", 1);
    TextOut(dc, 25, 50, "b", 1);
    // StartDoc and StartPage did not run the procedure, so the two TextOut calls account for the
    // 2, and EndPage makes it 3.
    EXPECT_EQ(g_abortCalls, 2);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_EQ(g_abortCalls, 3);
    // FALSE from TextOut's call is not an error there; EndPage's FALSE stops the job.
    g_abortAnswer = FALSE;
    StartPage(dc);
    EXPECT_TRUE(TextOut(dc, 0, 50, "c", 1));
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_FALSE(TextOut(dc, 0, 50, "d", 1));
    DeleteDC(dc);
    // A null DOCINFO gives an empty document name. The stopped page leaves no second EndPage and
    // no AbortDoc in the log; after "c" the printer hears only of its deletion.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"StartDoc ", "StartPage", "TextOut 0 50 a",
                                                   "TextOut 25 50 b", "EndPage", "StartPage",
                                                   "TextOut 0 50 c", "Deleted"}));
}

// An abort procedure that pumps the queue, as a printing program's does: a person's click on
// the progress dialog's Cancel arrives while TextOut runs.
bool g_cancelled = false;
BOOL PumpingAbortProc(HDC, int) {
    MSG msg;
    // PeekMessage does not wait, so the loop ends when the queue is empty and printing goes on.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return !g_cancelled;
}

TEST_F(CoreGdiTest, AClickDuringPrintingReachesTheProgressDialog) {
    g_cancelled = false;
    RegisterDialogTemplate(Template("100",
                                    {Control(101, ControlKind::PushButton, "Cancel", WS_TABSTOP)},
                                    WS_POPUP | WS_CAPTION | WS_VISIBLE));
    HWND progress = CreateDialog(nullptr, "100", nullptr,
                                 [](HWND, UINT message, WPARAM wParam, LPARAM) -> BOOL {
                                     if (message == WM_COMMAND && wParam == 101) {
                                         g_cancelled = true;
                                         return TRUE;
                                     }
                                     return message == WM_INITDIALOG;
                                 });
    HDC dc = Printer();
    SetAbortProc(dc, PumpingAbortProc);
    StartDoc(dc, nullptr);
    StartPage(dc);
    TextOut(dc, 0, 50, "line", 4);
    EXPECT_FALSE(g_cancelled);
    // The click is only posted here. The next TextOut runs the abort procedure, which dispatches
    // it to the dialog and so sets the flag; EndPage then gets FALSE and reports the abort.
    ASSERT_TRUE(input::Click(GetDlgItem(progress, 101)));
    TextOut(dc, 0, 100, "line", 4);
    EXPECT_TRUE(g_cancelled);
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
}

struct GdiFault {
    const char* name;
    std::function<bool(HDC)> failed;
};

TEST_F(CoreGdiTest, EachPrintingFaultFailsItsCallAsTheOriginalDoes) {
    const GdiFault faults[] = {
        {"startdoc", [](HDC dc) { return StartDoc(dc, nullptr) == SP_ERROR; }},
        {"startpage", [](HDC dc) { return StartPage(dc) == SP_ERROR; }},
        {"textout", [](HDC dc) { return TextOut(dc, 0, 0, "x", 1) == FALSE; }},
        {"endpage", [](HDC dc) { return EndPage(dc) == SP_ERROR; }},
    };
    for (const GdiFault& f : faults) {
        SCOPED_TRACE(f.name);
        // Deleting the previous round's context logged "Deleted", which would spoil the check for
        // an empty log.
        log.calls.clear();
        HDC dc = Printer();
        InjectFault(f.name, 1);
        EXPECT_TRUE(f.failed(dc));
        EXPECT_TRUE(log.calls.empty());  // the printer never heard of it
        DeleteDC(dc);
    }
}

TEST_F(CoreGdiTest, PrintDialogGivesCopiesAndDeviceBlocksTheProgramMayFree) {
    HDC dc = Printer(3);
    EXPECT_EQ(lastRequest.nCopies, 3);
    EXPECT_GT(GlobalSize(lastRequest.hDevMode), 0u);
    EXPECT_GT(GlobalSize(lastRequest.hDevNames), 0u);
    // A null handle means the block was freed; a failed GlobalFree gives the handle back.
    EXPECT_EQ(GlobalFree(lastRequest.hDevMode), HGLOBAL{});
    EXPECT_EQ(GlobalFree(lastRequest.hDevNames), HGLOBAL{});
    ASSERT_EQ(fake.printRequests.size(), 1u);
    EXPECT_STREQ(fake.printRequests[0].lpPrintTemplateName, "D_COMPRN");
    EXPECT_EQ(fake.printRequests[0].Flags, 0x410Cu);
    DeleteDC(dc);
}

TEST_F(CoreGdiTest, TheDeviceBlocksDoNotCountAsTheProgramsAllocations) {
    // Injected before the dialog runs, so if the dialog's own blocks counted they would use the
    // fault up and the GlobalAlloc below would succeed.
    InjectFault("globalalloc", 1);
    HDC dc = Printer();
    EXPECT_TRUE(dc);
    EXPECT_FALSE(GlobalAlloc(GHND, 1));  // the program's first allocation
    DeleteDC(dc);
}

TEST_F(CoreGdiTest, CancelledAndFailedPrintDialogs) {
    PRINTDLG request;
    request.Flags = PD_RETURNDC;
    EXPECT_FALSE(PrintDlg(&request));  // no answer queued: cancelled
    // Zero marks a cancel; a real failure leaves its own code, as the second request shows.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    PrintDialogAnswer failed;
    failed.kind = PrintDialogAnswer::Failed;
    failed.extendedError = PDERR_NODEFAULTPRN;
    fake.printAnswers.push_back(std::move(failed));
    EXPECT_FALSE(PrintDlg(&request));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);
    EXPECT_FALSE(request.hDC);
    // A null request is refused with FALSE.
    EXPECT_FALSE(PrintDlg(nullptr));
}

}  // namespace
}  // namespace platform::testing
