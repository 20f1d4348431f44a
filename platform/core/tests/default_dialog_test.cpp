#include "core_test_support.h"

namespace platform::testing {
namespace {

class CoreDefaultDialogTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Button commands only: edits also tell of their focus by WM_COMMAND.
        Handler() = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
            if (message == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) {
                commands.push_back(static_cast<int>(wParam));
                return TRUE;
            }
            return message == WM_INITDIALOG;
        };
    }

    HWND Open(std::vector<ControlTemplate> controls) {
        RegisterDialogTemplate(Template("D_KEYS", std::move(controls)));
        HWND dialog = CreateDialog(nullptr, "D_KEYS", nullptr, LoggingDlgProc);
        ShowWindow(dialog, SW_SHOWNORMAL);
        return dialog;
    }

    void Press(HWND dialog, WPARAM key) {
        ASSERT_TRUE(input::Key(key));
        PumpDialog(dialog);
    }

    std::vector<int> commands;
};

TEST_F(CoreDefaultDialogTest, TabMovesThroughTheTabStopsSkippingHiddenAndDisabledAndWraps) {
    HWND dialog = Open({Control(1, ControlKind::Edit, "abc", WS_TABSTOP),
                        Control(2, ControlKind::PushButton, "hidden", WS_TABSTOP, true),
                        Control(3, ControlKind::CheckBox, "disabled", WS_TABSTOP | WS_DISABLED),
                        Control(4, ControlKind::Static, "no tab stop"),
                        Control(5, ControlKind::PushButton, "five", WS_TABSTOP),
                        Control(6, ControlKind::RadioButton, "six", WS_TABSTOP | WS_GROUP)});
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        Press(dialog, VK_TAB);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(visited, (std::vector<int>{5, 6, 1, 5}));
    Press(dialog, VK_TAB);
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1);
    EXPECT_EQ(SendMessage(GetFocus(), EM_GETSEL, 0, 0), MAKELONG(0, 3));  // tabbing in selects
    EXPECT_TRUE(commands.empty());
}

struct EnterCase {
    const char* name;
    bool defaultButton;
    bool defaultDisabled;
    int focusId;
    std::vector<int> expected;
};

class CoreEnterKeyTest : public CoreDefaultDialogTest,
                         public ::testing::WithParamInterface<EnterCase> {};

TEST_P(CoreEnterKeyTest, EnterPressesTheRightButton) {
    const EnterCase& c = GetParam();
    DWORD defaultStyle = WS_TABSTOP | (c.defaultDisabled ? WS_DISABLED : 0);
    HWND dialog =
        Open({Control(10, ControlKind::Edit, "", WS_TABSTOP),
              Control(20, ControlKind::PushButton, "Exit", WS_TABSTOP),
              Control(30, c.defaultButton ? ControlKind::DefPushButton : ControlKind::PushButton,
                      "Run", defaultStyle),
              Control(40, ControlKind::CheckBox, "box", WS_TABSTOP)});
    SetFocus(GetDlgItem(dialog, c.focusId));
    Press(dialog, VK_RETURN);
    EXPECT_EQ(commands, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreEnterKeyTest,
    ::testing::Values(EnterCase{"FocusedPushButton", true, false, 20, {20}},
                      EnterCase{"DefaultButtonFromAnEdit", true, false, 10, {30}},
                      EnterCase{"DefaultButtonFromACheckBox", true, false, 40, {30}},
                      EnterCase{"NoDefaultButtonGivesIdOk", false, false, 10, {IDOK}},
                      EnterCase{"DisabledDefaultButtonSwallowsIt", true, true, 10, {}}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return info.param.name; });

TEST_F(CoreDefaultDialogTest, EscapeSendsCancel) {
    HWND dialog = Open({Control(10, ControlKind::Edit, "", WS_TABSTOP)});
    Press(dialog, VK_ESCAPE);
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
}

TEST_F(CoreDefaultDialogTest, CloseBecomesCancelUnlessTheCancelButtonIsDisabled) {
    HWND dialog = Open({Control(IDCANCEL, ControlKind::PushButton, "Cancel", WS_TABSTOP)});
    ASSERT_TRUE(input::Close(dialog));
    PumpDialog(dialog);
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
    EXPECT_TRUE(IsWindow(dialog));  // a dialog is not destroyed by Close
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    ASSERT_TRUE(input::Close(dialog));
    PumpDialog(dialog);
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
}

TEST_F(CoreDefaultDialogTest, MessagesOfOtherWindowsAreNotTaken) {
    RegisterLoggingClass();
    HWND other = TopLevel("other", WS_OVERLAPPED);
    HWND dialog = Open({Control(10, ControlKind::Edit, "", WS_TABSTOP)});
    MSG msg;
    msg.hwnd = other;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_FALSE(IsDialogMessage(dialog, &msg));
    msg.hwnd = GetDlgItem(dialog, 10);
    EXPECT_TRUE(IsDialogMessage(dialog, &msg));
    EXPECT_EQ(commands, std::vector<int>{IDOK});
    EXPECT_FALSE(IsDialogMessage(HWND{}, &msg));
}

TEST_F(CoreDefaultDialogTest, FocusGivenToTheDialogGoesToAControl) {
    HWND dialog = Open({Control(10, ControlKind::Static, "text"),
                        Control(20, ControlKind::PushButton, "Cancel", WS_TABSTOP)});
    SetFocus(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 20));
}

TEST_F(CoreDefaultDialogTest, NextDialogControlMessageMovesTheFocus) {
    HWND dialog = Open({Control(10, ControlKind::Edit, "", WS_TABSTOP),
                        Control(20, ControlKind::PushButton, "Go", WS_TABSTOP)});
    SetFocus(GetDlgItem(dialog, 10));
    SendMessage(dialog, WM_NEXTDLGCTL, 0, 0);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 20);
    SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, 10).value, 1);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 10);
}

}  // namespace
}  // namespace platform::testing
