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

}  // namespace
}  // namespace platform::testing
