/*
 * Checks how a dialog answers the keyboard and the calls that move its focus. The fixture opens a
 * modeless dialog from a template given by the test, and its handler records button commands in
 * one list. A test then places the focus, injects a key, pumps the dialog so that the key is
 * handled, and compares the focused control's id and the recorded commands with what it expects.
 * Tests that run through a table of cases open a new dialog for each case and empty the list just
 * before the key, as the list belongs to the whole test.
 */
#include "core_test_support.h"

namespace platform::testing {
namespace {

class CoreDefaultDialogTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Button commands only: edits also tell of their focus by WM_COMMAND.
        Handler() = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
            // The control's id is all of wParam and the notification code is the high word of
            // lParam. BN_CLICKED is 0, so a command that comes from no control, such as the IDOK
            // sent when there is no default button, is recorded too.
            if (message == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) {
                commands.push_back(static_cast<int>(wParam));
                return TRUE;
            }
            // TRUE for WM_INITDIALOG lets the dialog give the focus to its first usable tab stop.
            // Tests that call no SetFocus before their first key start from there.
            return message == WM_INITDIALOG;
        };
    }

    HWND Open(std::vector<ControlTemplate> controls) {
        RegisterDialogTemplate(Template("D_KEYS", std::move(controls)));
        HWND dialog = CreateDialog(nullptr, "D_KEYS", nullptr, LoggingDlgProc);
        // A modeless dialog whose template lacks WS_VISIBLE stays hidden after creation, so it is
        // shown here.
        ShowWindow(dialog, SW_SHOWNORMAL);
        return dialog;
    }

    // A failed ASSERT_TRUE leaves only this helper: the failure is recorded, but the calling test
    // goes on to its next line.
    void Press(HWND dialog, WPARAM key) {
        ASSERT_TRUE(input::Key(key));
        PumpDialog(dialog);
    }

    // Ids in the order the clicks arrived, so a comparison also catches a command sent twice.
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
    // The focus starts on 1. Of the six controls only 1, 5 and 6 can take a Tab, so four presses
    // give 5, 6, 1, 5, and the third one shows the wrap.
    for (int i = 0; i < 4; ++i) {
        Press(dialog, VK_TAB);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(visited, (std::vector<int>{5, 6, 1, 5}));
    // From 5 these two presses go by way of 6 back to the edit. EM_GETSEL packs the start in the
    // low word and the end in the high word, so (0, 3) is all of "abc".
    Press(dialog, VK_TAB);
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1);
    EXPECT_EQ(SendMessage(GetFocus(), EM_GETSEL, 0, 0), MAKELONG(0, 3));  // tabbing in selects
    EXPECT_TRUE(commands.empty());
}

TEST_F(CoreDefaultDialogTest, TypingAfterTabReplacesAFullEditsText) {
    HWND dialog = Open({Control(1, ControlKind::PushButton, "OK", WS_TABSTOP),
                        Control(2, ControlKind::Edit, "", WS_TABSTOP)});
    HWND edit = GetDlgItem(dialog, 2);
    // The text set next is exactly 8 characters long, so the edit is full. A typed character fits
    // only because Tab has selected the old text and the first '1' replaces it; the rest then
    // follow up to "1/5/96".
    SendMessage(edit, EM_LIMITTEXT, 8, 0);
    SetWindowText(edit, "12/01/95");
    // The focus has to start elsewhere, as it is entering the edit by Tab that selects its text.
    SetFocus(GetDlgItem(dialog, 1));
    Press(dialog, VK_TAB);
    ASSERT_EQ(GetFocus(), edit);
    for (char c : std::string("1/5/96")) {
        // Posted rather than sent, so the characters wait in the queue and reach the edit through
        // the pump below. The cast keeps a negative char from being sign-extended in wParam.
        PostMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    PumpDialog(dialog);
    char text[16];
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "1/5/96");
}

TEST_F(CoreDefaultDialogTest, ShiftTabGoesBackAndTabIntoARadioGroupLandsOnItsCheckedButton) {
    HWND dialog = Open({Control(1, ControlKind::PushButton, "OK", WS_TABSTOP | WS_GROUP),
                        Control(2, ControlKind::RadioButton, "one", WS_TABSTOP | WS_GROUP),
                        Control(3, ControlKind::RadioButton, "two", 0),
                        Control(4, ControlKind::RadioButton, "three", 0),
                        Control(5, ControlKind::CheckBox, "box", WS_TABSTOP | WS_GROUP)});
    // The radio group runs from 2 to 4, since 5 has WS_GROUP and starts the next one. Button 3 is
    // checked but has no WS_TABSTOP, so landing on it shows that the check mark decides within the
    // group, not the style.
    CheckRadioButton(dialog, 2, 4, 3);
    SetFocus(GetDlgItem(dialog, 1));
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 3);
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 5);
    ASSERT_TRUE(input::Key(VK_TAB, true));
    PumpDialog(dialog);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 3);  // backwards into the group: the checked one too
    ASSERT_TRUE(input::Key(VK_TAB, true));
    PumpDialog(dialog);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1);
    // With none checked, the group's first button.
    CheckDlgButton(dialog, 3, BST_UNCHECKED);
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 2);
    EXPECT_TRUE(commands.empty());
}

// One key press in a new dialog where radio button 21 is checked beforehand. A key that picks no
// other radio button therefore leaves checked at 21 and commands empty.
struct ArrowCase {
    const char* name;
    int focusBefore;
    WPARAM key;
    int focusAfter;
    int checked;  // the group's checked radio button after the key
    std::vector<int> commands;
};

TEST_F(CoreDefaultDialogTest, ArrowKeysMoveWithinTheFocussedButtonsGroup) {
    // Moving to a radio button also clicks it, which gives the command and the new check mark.
    // Going down from 22 passes the disabled 23, wraps, passes the group box 20 and ends on 21.
    // Push buttons take the focus without a click.
    const ArrowCase cases[] = {
        {"down picks the next radio button", 21, VK_DOWN, 22, 22, {22}},
        {"right does the same", 21, VK_RIGHT, 22, 22, {22}},
        {"past a disabled one and round to the first", 22, VK_DOWN, 21, 21, {21}},
        {"up goes back round to the last that can take it", 21, VK_UP, 22, 22, {22}},
        {"left does the same", 21, VK_LEFT, 22, 22, {22}},
        {"a push button only moves, round its group", 2, VK_DOWN, 1, 21, {}},
        {"a check box alone in its group stays", 30, VK_DOWN, 30, 21, {}},
        {"an edit keeps the arrows", 40, VK_DOWN, 40, 21, {}},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each WS_GROUP starts a group that lasts until the next one: 1 and 2, 20 to 23, 30 alone,
        // and 40 alone.
        HWND dialog = Open({Control(1, ControlKind::DefPushButton, "OK", WS_TABSTOP | WS_GROUP),
                            Control(2, ControlKind::PushButton, "Cancel", WS_TABSTOP),
                            Control(20, ControlKind::GroupBox, "Kind", WS_GROUP),
                            Control(21, ControlKind::RadioButton, "one", WS_TABSTOP),
                            Control(22, ControlKind::RadioButton, "two", 0),
                            Control(23, ControlKind::RadioButton, "three", WS_DISABLED),
                            Control(30, ControlKind::CheckBox, "box", WS_TABSTOP | WS_GROUP),
                            Control(40, ControlKind::Edit, "abc", WS_TABSTOP | WS_GROUP)});
        CheckRadioButton(dialog, 21, 23, 21);
        SetFocus(GetDlgItem(dialog, c.focusBefore));
        // Emptied after the set-up calls, so that only what the key causes is compared.
        commands.clear();
        Press(dialog, c.key);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focusAfter);
        EXPECT_EQ(commands, c.commands);
        for (int radio : {21, 22, 23}) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, radio), radio == c.checked ? 1u : 0u) << radio;
        }
        DestroyWindow(dialog);
    }
}

// With alt set the letter is a mnemonic wherever the focus is. Without it the focused control
// comes first, so an edit takes the letter as text.
struct MnemonicCase {
    const char* name;
    unsigned char ch;
    bool alt;
    int focusBefore;
    int focusAfter;
    std::vector<int> commands;
};

TEST_F(CoreDefaultDialogTest, MnemonicsPressButtonsAndMoveTheFocusPastLabelsAndGroupBoxes) {
    const MnemonicCase cases[] = {
        {"alt letter of a push button", 'r', true, 10, 20, {20}},
        {"letter alone while a button has the focus", 'R', false, 40, 20, {20}},
        {"letter alone in an edit is typed, not a mnemonic", 'r', false, 10, 10, {}},
        {"label names the edit after it", 'n', true, 40, 10, {}},
        {"group box goes to its group's checked radio button", 'g', true, 10, 52, {}},
        {"check box is focused and clicked", 'b', true, 10, 40, {40}},
        {"no control has the letter", 'z', true, 40, 40, {}},
    };
    for (const MnemonicCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The label 5 and the group box 50 cannot take the focus and pass it on. From 50 it goes
        // to the radio buttons after it and lands on 52, the checked one, although 51 comes first
        // and has the tab stop. Neither move sends a click. "&Run" answers to both 'r' and 'R'.
        HWND dialog = Open({Control(5, ControlKind::Static, "&Name:", WS_GROUP),
                            Control(10, ControlKind::Edit, "", WS_TABSTOP),
                            Control(20, ControlKind::PushButton, "&Run", WS_TABSTOP | WS_GROUP),
                            Control(40, ControlKind::CheckBox, "&Box", WS_TABSTOP),
                            Control(50, ControlKind::GroupBox, "&Group", WS_GROUP),
                            Control(51, ControlKind::RadioButton, "one", WS_TABSTOP | WS_GROUP),
                            Control(52, ControlKind::RadioButton, "two", 0)});
        CheckRadioButton(dialog, 51, 52, 52);
        SetWindowText(GetDlgItem(dialog, 10), "abc");
        SetFocus(GetDlgItem(dialog, c.focusBefore));
        commands.clear();
        ASSERT_TRUE(input::Character(c.ch, c.alt));
        PumpDialog(dialog);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focusAfter);
        EXPECT_EQ(commands, c.commands);
        // Only the label case gets here; where the letter is typed, the edit had the focus
        // already.
        if (c.focusAfter == 10 && c.focusBefore != 10) {  // reached by the keyboard: all selected
            EXPECT_EQ(SendMessage(GetFocus(), EM_GETSEL, 0, 0), MAKELONG(0, 3));
        }
        DestroyWindow(dialog);
    }
}

// The name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, so it is written without spaces, unlike the names in the tables above.
struct EnterCase {
    const char* name;
    bool defaultButton;
    bool defaultDisabled;
    int focusId;
    std::vector<int> expected;
};

class CoreEnterKeyTest : public CoreDefaultDialogTest,
                         public ::testing::WithParamInterface<EnterCase> {};

// A focused push button wins over the default button; from any other control here Enter goes to
// the default button. IDOK is sent only when there is no default button at all: a disabled one
// uses up the key and nothing is sent.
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
    // The dialog has no Cancel button, and Escape still gives the IDCANCEL command.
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
    // With the button disabled the second close must add nothing: the list still holds one
    // IDCANCEL, not two.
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
    // The same Enter message is tried with two targets. For a window outside the dialog it is
    // refused and left to the caller; for the dialog's own edit it is taken and, with no default
    // button, becomes IDOK.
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
    // The static control comes first but is no tab stop, so the focus goes on to 20.
    SetFocus(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 20));
}

TEST_F(CoreDefaultDialogTest, NextDialogControlMessageMovesTheFocus) {
    HWND dialog = Open({Control(10, ControlKind::Edit, "", WS_TABSTOP),
                        Control(20, ControlKind::PushButton, "Go", WS_TABSTOP)});
    SetFocus(GetDlgItem(dialog, 10));
    // A zero lParam makes wParam a direction, and 0 there means the next tab stop. A nonzero
    // lParam, as in the second call, makes wParam the handle of the control to focus.
    SendMessage(dialog, WM_NEXTDLGCTL, 0, 0);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 20);
    SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, 10).value, 1);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 10);
}

}  // namespace
}  // namespace platform::testing
