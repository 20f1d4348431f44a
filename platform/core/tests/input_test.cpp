/*
 * Checks the functions that stand in for a person's mouse and keyboard. They judge at once whether
 * the target could take the input and return false if not; otherwise they post messages, and
 * nothing changes until the test pumps the queue. The fixture builds one dialog with controls of
 * several kinds, including a hidden and a disabled button, and the tests look at the queue, at the
 * controls after pumping, or at the logged messages.
 */
#include "core_test_support.h"

namespace platform::testing {
namespace {

// Each kind of input, on a target that can take it and on targets that cannot.
class CoreInputTest : public CoreTest {
  public:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterDialogTemplate(Template(
            "D_INPUT",
            {Control(1, ControlKind::PushButton, "OK", WS_TABSTOP),
             Control(2, ControlKind::CheckBox, "box", WS_TABSTOP),
             Control(3, ControlKind::RadioButton, "radio", WS_GROUP),
             Control(4, ControlKind::Edit, "", WS_TABSTOP), Control(5, ControlKind::ComboBox, ""),
             Control(6, ControlKind::Static, "text"), Control(7, ControlKind::GroupBox, "group"),
             Control(8, ControlKind::PushButton, "hidden", 0, true),
             Control(9, ControlKind::PushButton, "off", WS_DISABLED)},
            WS_POPUP | WS_CAPTION | WS_VISIBLE));
        dialog = CreateDialog(nullptr, "D_INPUT", nullptr, LoggingDlgProc);
        // With one entry in the list, a later search for "zzz" fails because nothing matches and
        // not because the list is empty.
        SendDlgItemMessage(dialog, 5, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
        ASSERT_TRUE(dialog);
    }

    HWND Item(int id) { return GetDlgItem(dialog, id); }
    // Counts the whole queue, whichever window a message is for, so zero proves that a refused
    // input left nothing behind.
    std::size_t Posted() const { return core::State().queue.size(); }

    HWND dialog;
};

struct Refusal {
    const char* what;
    // Takes the fixture as an argument because the lambdas in the table capture nothing.
    std::function<bool(CoreInputTest&)> attempt;
};

TEST_F(CoreInputTest, TargetsThatCannotTakeTheInputAreRefusedAndNothingIsPosted) {
    const Refusal refusals[] = {
        {"click on a hidden button", [](CoreInputTest& t) { return input::Click(t.Item(8)); }},
        {"click on a disabled button", [](CoreInputTest& t) { return input::Click(t.Item(9)); }},
        {"click on a static text", [](CoreInputTest& t) { return input::Click(t.Item(6)); }},
        {"click on a group box", [](CoreInputTest& t) { return input::Click(t.Item(7)); }},
        {"click on no window", [](CoreInputTest&) { return input::Click(HWND{0x2345}); }},
        {"check a push button", [](CoreInputTest& t) { return input::SetCheck(t.Item(1), true); }},
        {"clear a radio button by a click",
         [](CoreInputTest& t) {
             // Checked directly, so there is a mark to clear. Clicking a radio button can only set
             // it, so the request has to be refused.
             CheckDlgButton(t.dialog, 3, BST_CHECKED);
             return input::SetCheck(t.Item(3), false);
         }},
        {"type into a button", [](CoreInputTest& t) { return input::Type(t.Item(1), "x"); }},
        {"select in an edit", [](CoreInputTest& t) { return input::SelectPrefix(t.Item(4), ""); }},
        {"select what is not there",
         [](CoreInputTest& t) { return input::SelectPrefix(t.Item(5), "zzz"); }},
        {"close a control", [](CoreInputTest& t) { return input::Close(t.Item(1)); }},
        {"type into an edit of a disabled dialog",
         [](CoreInputTest& t) {
             EnableWindow(t.dialog, FALSE);
             return input::Type(t.Item(4), "x");
         }},
        {"close a disabled dialog",
         [](CoreInputTest& t) {
             EnableWindow(t.dialog, FALSE);
             return input::Close(t.dialog);
         }},
        {"key into a disabled dialog",
         [](CoreInputTest& t) {
             EnableWindow(t.dialog, FALSE);
             // Key names no window; the disabled dialog holds the focus or is active, and that
             // alone must stop it.
             return input::Key(VK_RETURN);
         }},
        {"click in a hidden dialog",
         [](CoreInputTest& t) {
             ShowWindow(t.dialog, SW_HIDE);
             return input::Click(t.Item(1));
         }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // Earlier cases disable or hide the dialog, so both are undone first. The queue is cleared
        // last, so that messages these calls may leave are not taken for input.
        EnableWindow(dialog, TRUE);
        ShowWindow(dialog, SW_SHOW);
        core::State().queue.clear();
        EXPECT_FALSE(r.attempt(*this));
        EXPECT_EQ(Posted(), 0u);
    }
}

TEST_F(CoreInputTest, InputIsPostedNotDoneAtOnce) {
    ASSERT_TRUE(input::Click(Item(2)));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2), 0u);
    EXPECT_EQ(Posted(), 2u);  // button down and up
    PumpDialog(dialog);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2), 1u);
}

TEST_F(CoreInputTest, SetCheckClicksOnlyWhenTheStateDiffers) {
    // The box is already clear, so this succeeds without posting; a click would have turned it on.
    EXPECT_TRUE(input::SetCheck(Item(2), false));
    EXPECT_EQ(Posted(), 0u);
    EXPECT_TRUE(input::SetCheck(Item(2), true));
    PumpDialog(dialog);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2), 1u);
    EXPECT_TRUE(input::SetCheck(Item(3), true));
    PumpDialog(dialog);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 3), 1u);
}

TEST_F(CoreInputTest, TypeFocusesTheEditAndReplacesItsText) {
    SetDlgItemText(dialog, 4, "old text");
    // The focus starts elsewhere, so finding it on the edit afterwards shows that Type moved it.
    SetFocus(Item(1));
    ASSERT_TRUE(input::Type(Item(4), "new"));
    PumpDialog(dialog);
    EXPECT_EQ(TextOf(Item(4)), "new");
    EXPECT_EQ(GetFocus(), Item(4));
}

TEST_F(CoreInputTest, TypingNothingEmptiesTheEdit) {
    SetDlgItemText(dialog, 4, "old text");
    // Empty text is still input: the old text has to go even though there is no character to
    // replace it.
    ASSERT_TRUE(input::Type(Item(4), ""));
    PumpDialog(dialog);
    EXPECT_EQ(TextOf(Item(4)), "");
}

TEST_F(CoreInputTest, KeysGoToTheFocusWindow) {
    RegisterLoggingClass();
    HWND top = TopLevel("top");
    HWND child = Child(top, 1);
    SetFocus(child);
    // Creating and focusing the windows logs messages too, and they must not mix with the keys'.
    Log().clear();
    ASSERT_TRUE(input::Key(VK_ESCAPE));
    PumpPending();
    ExpectSequence({WM_KEYDOWN, WM_KEYUP}, {{WM_KEYDOWN, Via::Posted, false, child},
                                            {WM_KEYUP, Via::Posted, false, child}});
    // Nothing focused: the active window gets it.
    SetFocus(nullptr);
    Log().clear();
    ASSERT_TRUE(input::Key(VK_RETURN));
    PumpPending();
    ExpectSequence({WM_KEYDOWN}, {{WM_KEYDOWN, Via::Posted, false, top}});
}

TEST_F(CoreInputTest, CloseIsTheSystemMenusCommand) {
    ASSERT_TRUE(input::Close(dialog));
    MSG msg;
    // The message is taken off the queue and not dispatched, so the dialog stays open and the
    // command itself can be examined.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, dialog);
    EXPECT_EQ(msg.message, WM_SYSCOMMAND);
    EXPECT_EQ(msg.wParam, SC_CLOSE);
}

}  // namespace
}  // namespace platform::testing
