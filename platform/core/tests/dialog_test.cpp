/*
 * Checks a dialog's life from creation to its end, modeless and modal, and then the functions that
 * reach its controls by id. The fixture makes an owner window with a focused child and registers
 * the template D_TEST. Each test supplies the dialog procedure's answers through Handler, and the
 * message log shows the order of events. DialogBox does not return until the dialog ends, so what
 * should happen while it is open is queued beforehand with fake.Then and runs from inside the
 * modal loop.
 */
#include <cstring>

#include "core_test_support.h"

namespace platform::testing {
namespace {

class CoreDialogTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterLoggingClass();
        owner = TopLevel("owner");
        ownerControl = Child(owner, 77, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
        // The focus starts in the owner, so that a test can see a dialog take it and give it back.
        SetFocus(ownerControl);
        // The order and the states matter: 10 is no tab stop, 11 is hidden and 12 is disabled,
        // which makes 13 the first control that can take the focus, followed by OK and Cancel.
        RegisterDialogTemplate(
            Template("D_TEST", {Control(10, ControlKind::Static, "label"),
                                Control(11, ControlKind::Edit, "", WS_TABSTOP | WS_BORDER, true),
                                Control(12, ControlKind::CheckBox, "box", WS_TABSTOP | WS_DISABLED),
                                Control(13, ControlKind::Edit, "start", WS_TABSTOP | WS_BORDER),
                                Control(IDOK, ControlKind::DefPushButton, "OK", WS_TABSTOP),
                                Control(IDCANCEL, ControlKind::PushButton, "Cancel", WS_TABSTOP)}));
    }

    // Dialog messages and the owner's enable messages, in order.
    void ExpectModalSequence(const std::vector<ExpectedMessage>& expected) {
        ExpectSequence({WM_INITDIALOG, WM_SHOWWINDOW, WM_ENABLE, WM_DESTROY}, expected);
    }

    HWND owner;
    HWND ownerControl;
};

TEST_F(CoreDialogTest, InitDialogComesBeforeTheFirstShow) {
    DialogTemplate visible = Template("D_VISIBLE", {Control(1, ControlKind::PushButton, "OK")},
                                      WS_POPUP | WS_CAPTION | WS_VISIBLE);
    RegisterDialogTemplate(visible);
    // Starts as the wrong answer, so the test also fails if WM_INITDIALOG never arrives.
    bool visibleDuringInit = true;
    Handler() = [&](HWND dialog, UINT message, WPARAM, LPARAM) {
        if (message == WM_INITDIALOG) {
            visibleDuringInit = IsWindowVisible(dialog) != 0;
            // The platform layer must not have been told to show the window yet either, although
            // the template has WS_VISIBLE.
            EXPECT_EQ(fake.Count("visibility", dialog), 0);
        }
        return FALSE;
    };
    HWND dialog = CreateDialog(nullptr, "D_VISIBLE", owner, LoggingDlgProc);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(visibleDuringInit);
    EXPECT_TRUE(IsWindowVisible(dialog));
    ExpectSequence({WM_INITDIALOG, WM_SHOWWINDOW}, {{WM_INITDIALOG, Via::Sent, false, dialog},
                                                    {WM_SHOWWINDOW, Via::Sent, false, dialog}});
    EXPECT_EQ(DescribeWindow(dialog).templateName, "D_VISIBLE");
    EXPECT_EQ(DescribeWindow(dialog).owner, owner);
}

TEST_F(CoreDialogTest, ATemplateWithoutVisibleStaysHiddenWhenModeless) {
    // The modal test below uses this same template and does get a WM_SHOWWINDOW: DialogBox shows
    // its dialog whatever the template says, CreateDialog does not.
    HWND dialog = CreateDialog(nullptr, "D_TEST", owner, LoggingDlgProc);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(IsWindowVisible(dialog));
    ShowWindow(dialog, SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(CoreDialogTest, ModalDialogDisablesItsOwnerWhileOpenAndEnablesItAfter) {
    bool ownerEnabledInside = true;
    HWND seen;
    Handler() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
        if (message == WM_INITDIALOG) {
            seen = dialog;
            EXPECT_EQ(lParam, 1234);
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == IDOK) {
            EndDialog(dialog, 42);
            return TRUE;
        }
        return FALSE;
    };
    // Runs while the dialog is open. The click on OK leads to EndDialog with 42, which becomes
    // DialogBoxParam's result.
    fake.Then([&] {
        ownerEnabledInside = IsWindowEnabled(owner) != 0;
        EXPECT_EQ(GetActiveWindow(), seen);
        EXPECT_TRUE(DescribeWindow(seen).modal);
        EXPECT_TRUE(input::Click(GetDlgItem(seen, IDOK)));
        EXPECT_FALSE(input::Click(ownerControl));  // the disabled owner takes no input
    });
    // The owner passed is a child control, yet the window that gets disabled is the top-level one
    // that holds it.
    EXPECT_EQ(DialogBoxParam(nullptr, "D_TEST", ownerControl, LoggingDlgProc, 1234), 42);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), ownerControl);  // the focus is back where it was
    // The owner is disabled after WM_INITDIALOG and before the dialog shows. It is enabled again
    // before the dialog is destroyed, because a disabled window cannot be activated and the
    // activation would otherwise go elsewhere.
    ExpectModalSequence({{WM_INITDIALOG, Via::Sent, false, seen},
                         {WM_ENABLE, Via::Sent, false, owner},
                         {WM_SHOWWINDOW, Via::Sent, false, seen},
                         {WM_ENABLE, Via::Sent, false, owner},
                         {WM_DESTROY, Via::Sent, false, seen}});
}

TEST_F(CoreDialogTest, EndDialogInsideInitDialogEndsItBeforeItIsShown) {
    HWND seen;
    Handler() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            seen = dialog;
            EndDialog(dialog, 7);
        }
        return TRUE;
    };
    EXPECT_EQ(DialogBox(nullptr, "D_TEST", owner, LoggingDlgProc), 7);
    EXPECT_EQ(fake.Count("visibility", seen), 0);
    EXPECT_TRUE(fake.waits.empty());  // no loop ran
    // No WM_ENABLE appears: a dialog that ends during WM_INITDIALOG never disables its owner.
    ExpectModalSequence(
        {{WM_INITDIALOG, Via::Sent, false, seen}, {WM_DESTROY, Via::Sent, false, seen}});
}

TEST_F(CoreDialogTest, AnOwnerThatWasDisabledStaysDisabled) {
    EnableWindow(owner, FALSE);
    Handler() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    };
    fake.Then([] {});
    DialogBox(nullptr, "D_TEST", owner, LoggingDlgProc);
    EXPECT_FALSE(IsWindowEnabled(owner));
}

TEST_F(CoreDialogTest, TrueFromInitDialogFocusesTheFirstVisibleEnabledTabStop) {
    // The focus was in the owner's child before this call, so finding it in 13 shows that the
    // dialog moved it, even though D_TEST is still hidden.
    HWND dialog = CreateDialog(
        nullptr, "D_TEST", owner,
        [](HWND, UINT message, WPARAM, LPARAM) -> BOOL { return message == WM_INITDIALOG; });
    HWND first = GetDlgItem(dialog, 13);  // 11 is hidden, 12 disabled
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(SendMessage(first, EM_GETSEL, 0, 0), MAKELONG(0, 5));  // its text is selected
}

TEST_F(CoreDialogTest, FalseFromInitDialogLeavesTheFocusWhereTheProcedurePutIt) {
    Handler() = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            // FALSE is what keeps this choice: with TRUE the dialog would move the focus to 13.
            SetFocus(GetDlgItem(dialog, IDCANCEL));
        }
        return FALSE;
    };
    HWND dialog = CreateDialog(nullptr, "D_TEST", owner, LoggingDlgProc);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
}

TEST_F(CoreDialogTest, InitDialogsWordParameterIsTheFirstTabStop) {
    // SetUp has already created windows that log, and front() below must be the dialog's own first
    // message.
    Log().clear();
    HWND dialog = CreateDialog(nullptr, "D_TEST", owner, LoggingDlgProc);
    ASSERT_FALSE(Log().empty());
    const LoggedMessage& init = Log().front();
    EXPECT_EQ(init.message, WM_INITDIALOG);
    // wParam carries the handle of the control that gets the focus if the procedure returns TRUE,
    // here 13.
    EXPECT_EQ(init.wParam, GetDlgItem(dialog, 13).value);
}

TEST_F(CoreDialogTest, DialogUnitsBecomePixelsThroughTheFontsBaseUnits) {
    // Has to be set before the dialog is created, as the sizes are worked out then. With 8 by 16
    // every dialog unit becomes two pixels both ways.
    fake.baseUnits = POINT{8, 16};
    HWND dialog = CreateDialog(nullptr, "D_TEST", owner, LoggingDlgProc);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 200 * 8 / 4);
    EXPECT_EQ(client.bottom, 100 * 16 / 8);
    RECT ownerRect, dialogRect;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(dialog, &dialogRect);
    // 20,10 dialog units into the owner's client area.
    EXPECT_EQ(dialogRect.left, ownerRect.left + 40);
    EXPECT_EQ(dialogRect.top, ownerRect.top + GetSystemMetrics(SM_CYCAPTION) + 20);
    EXPECT_EQ(dialogRect.bottom - dialogRect.top, 200 + GetSystemMetrics(SM_CYCAPTION));
    WindowView label = DescribeWindow(GetDlgItem(dialog, 10));
    // The control's rectangle is relative to the dialog: 10,10 units become 20,20, and a size of
    // 40 by 12 units becomes 80 by 24 pixels, hence 100 and 44.
    EXPECT_EQ(label.rect.left, 20);
    EXPECT_EQ(label.rect.top, 20);
    EXPECT_EQ(label.rect.right, 100);
    EXPECT_EQ(label.rect.bottom, 44);
    EXPECT_EQ(label.kind, ControlKind::Static);
    EXPECT_EQ(label.className, "STATIC");
}

TEST_F(CoreDialogTest, AChildDialogSitsInItsParentsClientArea) {
    RegisterDialogTemplate(Template("200", {Control(1, ControlKind::PushButton, "OK", WS_TABSTOP)},
                                    WS_CHILD | WS_VISIBLE | WS_DLGFRAME));
    HWND dialog = CreateDialog(nullptr, "200", owner, LoggingDlgProc);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(DescribeWindow(dialog).parent, owner);
    // Relative to the parent, so unlike the popup above the owner's own position is not added.
    EXPECT_EQ(DescribeWindow(dialog).rect.left, 40);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(ChildWindows(owner).back(), dialog);
    // "#200" is the text form of the integer resource id 200 and must find the template registered
    // as "200".
    EXPECT_EQ(FindDialogTemplate("#200"), FindDialogTemplate("200"));
}

TEST_F(CoreDialogTest, MissingTemplateAndInjectedFaultFail) {
    Log().clear();
    EXPECT_EQ(DialogBox(nullptr, "NOSUCH", owner, LoggingDlgProc), -1);
    EXPECT_FALSE(CreateDialog(nullptr, "NOSUCH", owner, LoggingDlgProc));
    // This time the template exists and creating the dialog is what fails. The result is the same
    // -1, and the empty log shows that neither the dialog procedure nor the owner received a
    // message.
    InjectFault("createdialog", 1);
    EXPECT_EQ(DialogBox(nullptr, "D_TEST", owner, LoggingDlgProc), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(Log().empty());
}

TEST_F(CoreDialogTest, DestroyingTheOwnerEndsTheModalLoop) {
    // As the installer ends itself from inside its dialog: the owner goes, and the dialog with it.
    Handler() = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_COMMAND && wParam == IDCANCEL) {
            DestroyWindow(owner);
        }
        return message == WM_INITDIALOG || message == WM_COMMAND;
    };
    // Escape becomes the IDCANCEL command, on which the handler destroys the owner. EndDialog is
    // never called, so DialogBox returns 0 rather than a result of the dialog's.
    fake.Then([&] { input::Key(VK_ESCAPE); });
    EXPECT_EQ(DialogBox(nullptr, "D_TEST", owner, LoggingDlgProc), 0);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_TRUE(TopLevelWindows().empty());
}

TEST_F(CoreDialogTest, TheQuitMessageEndsTheModalLoopAndIsLeftForTheProgramsLoop) {
    fake.Then([] { PostQuitMessage(3); });
    EXPECT_EQ(DialogBox(nullptr, "D_TEST", owner, LoggingDlgProc), 0);
    MSG msg;
    // GetMessage returns FALSE for WM_QUIT. The modal loop has seen the message and put it back,
    // so the exit code 3 still reaches the program's own loop, and the owner is enabled again by
    // then.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(CoreDialogTest, WhenInputEndsTheModalLoopUnwinds) {
    // No step is queued, so the loop finds no input to wait for. It must return 0 and take the
    // dialog down, leaving only the owner.
    EXPECT_EQ(DialogBox(nullptr, "D_TEST", owner, LoggingDlgProc), 0);
    EXPECT_EQ(TopLevelWindows(), std::vector<HWND>{owner});
}

TEST_F(CoreDialogTest, EndDialogNeedsADialog) {
    EXPECT_FALSE(EndDialog(owner, 1));
    EXPECT_FALSE(EndDialog(HWND{}, 1));
}

// ---- Items ----
TEST_F(CoreDialogTest, ItemsAreFoundByIdAndTheirTextFitsTheBuffer) {
    HWND dialog = CreateDialog(nullptr, "D_TEST", owner, LoggingDlgProc);
    HWND edit = GetDlgItem(dialog, 13);
    ASSERT_TRUE(edit);
    EXPECT_EQ(GetDlgCtrlID(edit), 13);
    EXPECT_EQ(GetDlgCtrlID(dialog), 0);
    EXPECT_FALSE(GetDlgItem(dialog, 999));
    EXPECT_TRUE(SetDlgItemText(dialog, 13, "C:\\TALLIMO"));
    char buffer[5];
    // Filled with 'x' so that a missing terminator would show. A buffer of 5 holds four characters
    // and the zero, and the result counts only the four.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetDlgItemText(dialog, 13, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "C:\\T");
    EXPECT_EQ(GetDlgItemText(dialog, 999, buffer, sizeof buffer), 0);
    // A missing item also empties the buffer, so the caller does not go on with the text of the
    // earlier call.
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(SetDlgItemText(dialog, 999, "x"));
    EXPECT_EQ(SendDlgItemMessage(dialog, 13, WM_GETTEXTLENGTH, 0, 0), 10);
    EXPECT_EQ(SendDlgItemMessage(dialog, 999, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(CoreDialogTest, CheckRadioButtonTouchesOnlyTheButtonsInTheRange) {
    RegisterDialogTemplate(Template(
        "D_RADIO",
        {Control(111, ControlKind::RadioButton, "One", WS_GROUP | WS_TABSTOP),
         Control(112, ControlKind::ListBox, ""), Control(113, ControlKind::PushButton, "Help"),
         Control(114, ControlKind::RadioButton, "Multiple"),
         Control(115, ControlKind::RadioButton, "Other"),
         Control(116, ControlKind::CheckBox, "outside")}));
    HWND dialog = CreateDialog(nullptr, "D_RADIO", owner, LoggingDlgProc);
    CheckDlgButton(dialog, 116, BST_CHECKED);
    // The range 111 to 115 takes in a list box and a push button, which must be passed over. 116
    // was checked before and lies outside, so it keeps its mark.
    EXPECT_TRUE(CheckRadioButton(dialog, 111, 115, 114));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 111), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 114), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 115), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 116), 1u);
    EXPECT_EQ(SendDlgItemMessage(dialog, 112, LB_GETCOUNT, 0, 0), 0);  // no stray item
    // A check message to a list box would read as "add a string": it is not sent.
    EXPECT_FALSE(CheckDlgButton(dialog, 112, BST_CHECKED));
    EXPECT_EQ(SendDlgItemMessage(dialog, 112, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 113), 0u);
}

TEST_F(CoreDialogTest, NextTabItemWrapsAndSkipsHiddenAndDisabledControls) {
    HWND dialog = CreateDialog(nullptr, "D_TEST", owner, LoggingDlgProc);
    HWND edit = GetDlgItem(dialog, 13);
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // A null start means the first tab stop going forward and the last one going back. The usable
    // ones are 13, OK and Cancel, and both directions wrap.
    const struct {
        HWND from;
        BOOL previous;
        HWND expected;
    } cases[] = {
        {nullptr, FALSE, edit}, {edit, FALSE, ok},    {ok, FALSE, cancel},
        {cancel, FALSE, edit},  {edit, TRUE, cancel}, {nullptr, TRUE, cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from.value << " previous " << c.previous);
        EXPECT_EQ(GetNextDlgTabItem(dialog, c.from, c.previous), c.expected);
    }
    // Visibility is looked up on every call, so 11 becomes the first tab stop as soon as it is
    // shown.
    ShowWindow(GetDlgItem(dialog, 11), SW_SHOW);
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), GetDlgItem(dialog, 11));
}

}  // namespace
}  // namespace platform::testing
