/*
 * Exercises the dialog shown while printing: how it appears, which messages end it and how the
 * abort procedure serves it. The fixture clears PrintCancelled and opens the dialog before each
 * test. Ending the dialog sets PrintCancelled and empties PrintProgressDialog, and the abort
 * procedure then answers false so that the job stops.
 */
#include <gtest/gtest.h>

#include "output/print_progress.h"
#include "outputs_fixture.h"
#include "platform/backend.h"
#include "platform/win.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"

using namespace platform;

namespace {

class OutputsPrintProgress : public OutputsTest {
  protected:
    void SetUp() override {
        OutputsTest::SetUp();
        PrintCancelled = FALSE;
        ASSERT_TRUE(ShowPrintProgress(MainWindow));
        ASSERT_TRUE(PrintProgressDialog);
    }
};

TEST_F(OutputsPrintProgress, TheDialogIsShownOwnedByTheMainWindowWithTheFocus) {
    const WindowView view = DescribeWindow(PrintProgressDialog);
    EXPECT_EQ(view.templateName, PrintProgressTemplate);
    EXPECT_EQ(view.owner, MainWindow);
    EXPECT_TRUE(IsWindowVisible(PrintProgressDialog));
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == PrintProgressDialog || GetParent(focus) == PrintProgressDialog);
}

TEST_F(OutputsPrintProgress, OnlyCancelAndCloseEndIt) {
    // The last row matters because Windows uses the low four bits of a system command's wParam
    // itself; a plain comparison with SC_CLOSE would miss such a Close.
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool ends;
    } const cases[] = {
        {"another command", WM_COMMAND, IDOK, false},
        {"another system command", WM_SYSCOMMAND, 0xF020, false},
        {"Cancel", WM_COMMAND, IDC_PRINT_CANCEL, true},
        {"Close", WM_SYSCOMMAND, SC_CLOSE, true},
        {"Close with the low bits set", WM_SYSCOMMAND, SC_CLOSE | 0x0002, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that ended the dialog leaves the handle empty, so the next one needs a new dialog
        // and a cleared flag.
        if (!PrintProgressDialog) {
            PrintCancelled = FALSE;
            ASSERT_TRUE(ShowPrintProgress(MainWindow));
        }
        // Copied before the message is sent, since the global handle is emptied when the dialog
        // ends.
        const HWND dialog = PrintProgressDialog;

        SendMessage(dialog, c.message, c.wParam, 0);

        EXPECT_EQ(IsWindow(dialog) == FALSE, c.ends);
        EXPECT_EQ(PrintCancelled != FALSE, c.ends);
        EXPECT_EQ(!PrintProgressDialog, c.ends);
    }
}

TEST_F(OutputsPrintProgress, TheAbortProcedureEmptiesTheQueueAndTellsWhetherToGoOn) {
    // One message goes to the main window and one to a control of the dialog: the pump has to take
    // both, not just the dialog's.
    PostMessage(MainWindow, WM_USER + 7, 0, 0);
    PostMessage(GetDlgItem(PrintProgressDialog, IDC_PRINT_CANCEL), WM_USER + 8, 0, 0);
    EXPECT_TRUE(FNABORTPROC(HDC{}, 0));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_NOREMOVE));

    // A click on Cancel reaches the dialog through the abort procedure's pump.
    input::Click(GetDlgItem(PrintProgressDialog, IDC_PRINT_CANCEL));
    EXPECT_FALSE(FNABORTPROC(HDC{}, 0));
    EXPECT_TRUE(PrintCancelled);
    EXPECT_FALSE(PrintProgressDialog);
}

}  // namespace
