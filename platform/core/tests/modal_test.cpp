#include "core_test_support.h"

namespace platform::testing {
namespace {

// A message box opened from a modal dialog's procedure: every loop in between still feeds the
// program's other windows.
class CoreModalTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterLoggingClass();
        mainWindow = TopLevel("main");
        other = TopLevel("other", WS_OVERLAPPED);
        RegisterDialogTemplate(
            Template("D_OUTER", {Control(1, ControlKind::PushButton, "OK", WS_TABSTOP)}));
    }

    HWND mainWindow;
    HWND other;
};

TEST_F(CoreModalTest, AMessageBoxInsideADialogProcedureStillDispatchesTimersAndPostedMessages) {
    HWND dialog;
    HWND box;
    bool dialogEnabledInBox = true;
    bool mainEnabledInBox = true;
    int answer = 0;
    Handler() = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            dialog = hwnd;
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == IDOK) {
            answer = MessageBox(hwnd, "Continue?", "caption", MB_YESNO | MB_ICONQUESTION);
            EndDialog(hwnd, answer);
            return TRUE;
        }
        return FALSE;
    };
    fake.onMessageBox = [&](HWND opened) {
        box = opened;
        dialogEnabledInBox = IsWindowEnabled(dialog) != 0;
        mainEnabledInBox = IsWindowEnabled(mainWindow) != 0;
        PostMessage(other, WM_USER, 1, 0);
        SetTimer(other, 100, 500, nullptr);
        fake.Wait(500);  // the timer comes due while the box is up
        fake.Then([&] {
            KillTimer(other, 100);
            EXPECT_TRUE(IsWindow(box));
            input::Click(GetDlgItem(box, IDNO));
        });
    };
    fake.Then([&] { input::Click(GetDlgItem(dialog, IDOK)); });
    Log().clear();

    EXPECT_EQ(DialogBox(nullptr, "D_OUTER", mainWindow, LoggingDlgProc), IDNO);
    EXPECT_EQ(answer, IDNO);
    EXPECT_FALSE(dialogEnabledInBox);
    EXPECT_FALSE(mainEnabledInBox);
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
    ExpectSequence({WM_USER, WM_TIMER},
                   {{WM_USER, Via::Posted, false, other}, {WM_TIMER, Via::Posted, false, other}});
    ASSERT_EQ(fake.waits.size(), 3u);
    EXPECT_EQ(fake.waits[1], std::optional<DWORD>(1000 + 500));  // the box's loop knew the timer
}

TEST_F(CoreModalTest, OwnerEnableMessagesOfNestedModalWindows) {
    HWND dialog;
    Handler() = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            dialog = hwnd;
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == IDOK) {
            MessageBox(hwnd, "text", "caption", MB_OK);
            EndDialog(hwnd, IDOK);
            return TRUE;
        }
        return FALSE;
    };
    fake.onMessageBox = [](HWND) { input::Key(VK_RETURN); };
    fake.Then([&] { input::Click(GetDlgItem(dialog, IDOK)); });
    Log().clear();
    DialogBox(nullptr, "D_OUTER", mainWindow, LoggingDlgProc);
    // The main window is disabled once, by the dialog; the box disables the dialog.
    ExpectSequence({WM_ENABLE}, {{WM_ENABLE, Via::Sent, false, mainWindow},
                                 {WM_ENABLE, Via::Sent, false, dialog},
                                 {WM_ENABLE, Via::Sent, false, dialog},
                                 {WM_ENABLE, Via::Sent, false, mainWindow}});
    std::vector<WPARAM> states;
    for (const LoggedMessage& m : Log()) {
        if (m.message == WM_ENABLE) {
            states.push_back(m.wParam);
        }
    }
    EXPECT_EQ(states, (std::vector<WPARAM>{FALSE, FALSE, TRUE, TRUE}));
}

TEST_F(CoreModalTest, ClosingAModalDialogWhoseProcedureEndsTheProgram) {
    // The installer's way: its procedure destroys the owner on the Close command and leaves
    // the rest to default processing, which then finds its window gone.
    Handler() = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
            DestroyWindow(mainWindow);
            return FALSE;
        }
        return message == WM_INITDIALOG;
    };
    fake.Then([&] { EXPECT_TRUE(input::Close(GetActiveWindow())); });
    EXPECT_EQ(DialogBox(nullptr, "D_OUTER", mainWindow, LoggingDlgProc), 0);
    EXPECT_FALSE(IsWindow(mainWindow));
    EXPECT_EQ(TopLevelWindows(), std::vector<HWND>{other});
}

// The report program's shape: a modeless child dialog fills the main window, the program's
// loop hands messages to the dialog first, and a message box from the dialog's OK command
// gives the focus back to the control that had it.
TEST_F(CoreModalTest, EnterInAChildDialogRunsOkAgainAfterAMessageBox) {
    RegisterDialogTemplate(Template("200",
                                    {Control(1, ControlKind::PushButton, "OK", WS_TABSTOP),
                                     Control(270, ControlKind::PushButton, "Exit", WS_TABSTOP),
                                     Control(117, ControlKind::CheckBox, "Total", WS_TABSTOP)},
                                    WS_CHILD | WS_VISIBLE | WS_DLGFRAME));
    int runs = 0;
    Handler() = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_COMMAND && wParam == IDOK) {
            ++runs;
            MessageBox(hwnd, "No data", "Tallimo  -  Create Report", MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == 270) {
            DestroyWindow(mainWindow);
            return FALSE;
        }
        return message == WM_INITDIALOG;
    };
    HWND dialog = CreateDialog(nullptr, "200", mainWindow, LoggingDlgProc);
    ASSERT_TRUE(dialog);
    HWND check = GetDlgItem(dialog, 117);
    fake.onMessageBox = [](HWND) { input::Key(VK_RETURN); };
    fake.Then([&] { EXPECT_TRUE(input::SetCheck(check, true)); });
    fake.Then([&] { EXPECT_TRUE(input::Key(VK_RETURN)); });  // no push button has the focus
    fake.Then([&] {
        EXPECT_EQ(GetFocus(), check);
        EXPECT_TRUE(input::Key(VK_RETURN));
    });
    fake.Then([&] { EXPECT_TRUE(input::Click(GetDlgItem(dialog, 270))); });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (!IsWindow(dialog) || !IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(fake.Count("boxopened"), 2);
    EXPECT_FALSE(IsWindow(mainWindow));
}

}  // namespace
}  // namespace platform::testing
