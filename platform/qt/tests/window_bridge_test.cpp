// Dialogs built from a template show as real widgets; clicks, keys and typing on those widgets
// reach core as a person's input, and core's changes show on the widgets.
#include "window_bridge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/backend.h"
#include "qt_test_support.h"

namespace platform::qt {
namespace {

using testing::Backend;
using testing::ControlWidget;
using testing::Pump;

// One recorded WM_COMMAND: the control that sent it and what it reported. The defaulted comparison
// lets a test check both parts at once, as in Command{IDCANCEL, BN_CLICKED}.
struct Command {
    int id;
    WORD notification;
    bool operator==(const Command&) const = default;
};

// The dialog procedure is a plain function with no way to reach the running test, so what it hears
// is kept in function-level statics. Entries stand in order of arrival, which lets tests use
// front() and back() to check what came first and last. The lists outlive a test, so SetUp empties
// both.
std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}
std::vector<WPARAM>& SysCommands() {
    static std::vector<WPARAM> commands;
    return commands;
}

// Returning TRUE marks a message as handled. For WM_SYSCOMMAND this matters: it keeps the dialog
// open after a close request, and the close button test relies on it. Commands are recorded and
// nothing else is done, so OK and Cancel do not end the dialog either.
BOOL TestDialogProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            // This is the 16-bit Windows layout: wParam is the control id alone and the
            // notification is the high word of lParam. Win32 would pack both into wParam.
            Commands().push_back({static_cast<int>(wParam), HIWORD(lParam)});
            return TRUE;
        case WM_SYSCOMMAND:
            SysCommands().push_back(wParam);
            return TRUE;
        default:
            return FALSE;
    }
}

// The two radio ids are neighbours because CheckRadioButton takes a first and a last id and treats
// the range between them as the set to clear.
constexpr int kCheck = 101, kRadioOne = 111, kRadioTwo = 112, kEdit = 120, kCombo = 130,
              kLabel = 140;

// Positions and sizes here are dialog units, not pixels; the first test converts them with the
// font's base units. Changing a style, the order of the controls or a caption's ampersand changes
// what several tests expect.
void RegisterTestTemplate() {
    DialogTemplate t;
    t.name = "QTBRIDGE";
    t.caption = "Bridge";
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.x = 10;
    t.y = 10;
    t.cx = 200;
    t.cy = 120;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Order carries meaning. WS_GROUP starts a group that runs to the next control with WS_GROUP,
    // so OK and Cancel form one group, the check box stands alone, and the two radio buttons form
    // another. Tab follows this order as well: check box, radio group, edit, combo box. The
    // "&Name:" text must stay directly before the edit, since its mnemonic names the control after
    // it.
    t.controls = {
        {IDOK, ControlKind::DefPushButton, "OK", 10, 90, 40, 14, WS_TABSTOP | WS_GROUP},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 60, 90, 40, 14, WS_TABSTOP},
        {kCheck, ControlKind::CheckBox, "&Check", 10, 10, 60, 10, WS_TABSTOP | WS_GROUP},
        {kRadioOne, ControlKind::RadioButton, "One", 10, 24, 60, 10, WS_TABSTOP | WS_GROUP},
        {kRadioTwo, ControlKind::RadioButton, "Two", 10, 34, 60, 10, 0},
        {-1, ControlKind::Static, "&Name:", 80, 10, 28, 8, WS_GROUP},
        {kEdit, ControlKind::Edit, "", 110, 10, 60, 12, WS_TABSTOP | WS_BORDER},
        {kCombo, ControlKind::ComboBox, "", 110, 30, 60, 50,
         WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
        {kLabel, ControlKind::Static, "label", 80, 50, 60, 8, WS_GROUP},
    };
    RegisterDialogTemplate(t);
}

// Gives each test a fresh modeless dialog, known both as core's window handle and as its Qt
// widget. Input made on a widget is queued for core, so tests call Pump before they look at core's
// side; changes made by the program show on the widget without it.
class QtBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ResetAll();
        RegisterTestTemplate();
        Commands().clear();
        SysCommands().clear();
        // The dialog is modeless, so this returns at once and the test itself decides, through
        // Pump, when messages are handled. The template has to be registered before this call,
        // because it is looked up by name.
        dialog_ = CreateDialog(ProgramInstance(), "QTBRIDGE", nullptr, TestDialogProc);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may use dialog_
        // and window_ without checking them again. TearDown still runs.
        ASSERT_TRUE(dialog_);
        window_ = Backend().bridge().WidgetOf(dialog_);
        ASSERT_NE(window_, nullptr);
        Pump(dialog_);
    }
    void TearDown() override { testing::ResetAll(); }

    // Looks up a control's widget and checks its class as well: qobject_cast gives null when the
    // widget is of another kind. The failure is recorded with EXPECT because GoogleTest's ASSERT
    // macros need a function returning void, so a caller can still receive null.
    template <typename W>
    W* Widget(int id) {
        auto* widget = qobject_cast<W*>(ControlWidget(dialog_, id));
        EXPECT_NE(widget, nullptr) << "no widget of its kind for control " << id;
        return widget;
    }

    // Two views of one dialog. The bridge drops the pairing when the dialog is destroyed, so
    // window_ is for use only while dialog_ exists.
    HWND dialog_;
    QWidget* window_ = nullptr;
};

// A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the base
// height. With base units of 8 by 16, OK at 10, 90 sized 40 by 14 becomes 20, 180 sized 80 by 28,
// and the client area is 400 wide. Multiplying before dividing matters: with a base width of 7, 10
// * 7 / 4 is 17, while 10 * (7 / 4) would be 10.
TEST_F(QtBridgeTest, ControlsAreWidgetsOfTheirKindPlacedByDialogUnits) {
    POINT units = Backend().DialogBaseUnits("MS Sans Serif", 8);
    ASSERT_GT(units.x, 0);
    ASSERT_GT(units.y, 0);
    auto* ok = Widget<QPushButton>(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(),
              QRect(10 * units.x / 4, 90 * units.y / 8, 40 * units.x / 4, 14 * units.y / 8));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(Widget<QPushButton>(IDCANCEL)->isDefault());
    EXPECT_NE(Widget<QCheckBox>(kCheck), nullptr);
    EXPECT_NE(Widget<QRadioButton>(kRadioTwo), nullptr);
    EXPECT_NE(Widget<QLineEdit>(kEdit), nullptr);
    EXPECT_NE(Widget<QComboBox>(kCombo), nullptr);
    EXPECT_EQ(Widget<QLabel>(kLabel)->text(), QStringLiteral("label"));
    RECT client;
    GetClientRect(dialog_, &client);
    EXPECT_EQ(window_->size(), QSize(client.right, client.bottom));
    EXPECT_EQ(client.right, 200 * units.x / 4);
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Bridge"));
    EXPECT_TRUE(window_->isVisible());
}

// The click also has to move core's focus to the button. Only the last command is compared, so
// notifications that arrive before the click do not disturb the test.
TEST_F(QtBridgeTest, ClickOnPushButtonReachesTheDialogProcedure) {
    QTest::mouseClick(Widget<QPushButton>(IDCANCEL), Qt::LeftButton);
    Pump(dialog_);
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back(), (Command{IDCANCEL, BN_CLICKED}));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, IDCANCEL));
}

TEST_F(QtBridgeTest, CheckBoxShowsCoreStateNotItsOwn) {
    auto* check = Widget<QCheckBox>(kCheck);
    QTest::mouseClick(check, Qt::LeftButton);
    // Until core has handled the click, neither core nor the widget has changed.
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kCheck), 0u);
    EXPECT_FALSE(check->isChecked());
    Pump(dialog_);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kCheck), 1u);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(Commands().back(), (Command{kCheck, BN_CLICKED}));

    CheckDlgButton(dialog_, kCheck, BST_UNCHECKED);  // the program's change shows too
    // There is no Pump before this check: a change made by the program must be on the widget when
    // the call returns, unlike a person's click, which waits in the queue.
    EXPECT_FALSE(check->isChecked());
}

// Core decides which button of the group is checked, and the widgets follow. The click on the
// second button must therefore also clear the first one, in core and on screen.
TEST_F(QtBridgeTest, RadioButtonsFollowTheirGroupInCore) {
    CheckRadioButton(dialog_, kRadioOne, kRadioTwo, kRadioOne);
    EXPECT_TRUE(Widget<QRadioButton>(kRadioOne)->isChecked());
    // Anywhere in the control's rectangle, also right of its text.
    auto* two = Widget<QRadioButton>(kRadioTwo);
    QTest::mouseClick(two, Qt::LeftButton, {}, QPoint(two->width() - 2, two->height() / 2));
    Pump(dialog_);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kRadioOne), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kRadioTwo), 1u);
    EXPECT_FALSE(Widget<QRadioButton>(kRadioOne)->isChecked());
    EXPECT_TRUE(two->isChecked());
}

TEST_F(QtBridgeTest, TypedTextReachesCoreWhenTheFocusLeavesWithinTheLimit) {
    SendDlgItemMessage(dialog_, kEdit, EM_LIMITTEXT, 5, 0);
    auto* edit = Widget<QLineEdit>(kEdit);
    EXPECT_EQ(edit->maxLength(), 5);
    QTest::mouseClick(edit, Qt::LeftButton);
    Pump(dialog_);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kEdit));
    // Two characters more than the limit: the line edit takes "abcde" and drops "fg", so core
    // later receives text that already fits.
    QTest::keyClicks(edit, QStringLiteral("abcdefg"));
    Pump(dialog_);
    EXPECT_EQ(GetWindowTextLength(GetDlgItem(dialog_, kEdit)), 0);  // still being typed
    // Drops what the edit reported on gaining the focus, so that front() below is the first
    // command caused by leaving it.
    Commands().clear();
    QTest::mouseClick(Widget<QPushButton>(IDOK), Qt::LeftButton);
    Pump(dialog_);
    char text[32];
    GetDlgItemText(dialog_, kEdit, text, sizeof text);
    EXPECT_STREQ(text, "abcde");
    EXPECT_EQ(edit->text(), QStringLiteral("abcde"));
    // The dialog procedure hears of the new text before the button's click.
    ASSERT_FALSE(Commands().empty());
    // A dialog procedure usually reads its fields when OK is clicked. If the click came first, it
    // would still find the old text in the edit.
    EXPECT_EQ(Commands().front(), (Command{kEdit, EN_CHANGE}));
    EXPECT_EQ(Commands().back(), (Command{IDOK, BN_CLICKED}));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, IDOK));
}

// Enter runs the default button without the focus leaving the edit, so the hand-over on losing the
// focus does not help here. The key itself has to pass the typed text to core before IDOK is
// reported.
TEST_F(QtBridgeTest, EnterGivesTheTypedTextFirst) {
    SetFocus(GetDlgItem(dialog_, kEdit));
    auto* edit = Widget<QLineEdit>(kEdit);
    QTest::keyClicks(edit, QStringLiteral("12/31/95"));
    Commands().clear();
    QTest::keyClick(edit, Qt::Key_Return);
    Pump(dialog_);
    char text[32];
    GetDlgItemText(dialog_, kEdit, text, sizeof text);
    EXPECT_STREQ(text, "12/31/95");
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back(), (Command{IDOK, BN_CLICKED}));
}

// In a radio group an arrow key moves the focus and the check together. Down from the first button
// goes to the second, and Down again wraps to the first, because the group ends at the "&Name:"
// text.
TEST_F(QtBridgeTest, ArrowKeysMoveThroughARadioGroup) {
    CheckRadioButton(dialog_, kRadioOne, kRadioTwo, kRadioOne);
    SetFocus(GetDlgItem(dialog_, kRadioOne));
    QTest::keyClick(Widget<QRadioButton>(kRadioOne), Qt::Key_Down);
    Pump(dialog_);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kRadioTwo), 1u);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kRadioTwo));
    QTest::keyClick(Widget<QRadioButton>(kRadioTwo), Qt::Key_Down);  // round to the first
    Pump(dialog_);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kRadioOne), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kRadioTwo), 0u);
}

// On a push button or a check box the arrow keys stay within the control's group, as the
// dialog manager moves them; they never act as Tab into the next group.
TEST_F(QtBridgeTest, ArrowKeysOnButtonsStayInTheirGroup) {
    // The second radio button is checked so that a key leaking into the radio group would be
    // noticed: an arrow there moves the check, and the last expectation in the loop would fail.
    CheckRadioButton(dialog_, kRadioOne, kRadioTwo, kRadioTwo);
    struct Case {
        int from;
        Qt::Key key;
        int focus;
    } cases[] = {
        {IDCANCEL, Qt::Key_Down, IDOK},   // round to the group's first
        {IDOK, Qt::Key_Down, IDCANCEL},   //
        {IDOK, Qt::Key_Up, IDCANCEL},     // round to the group's last
        {IDCANCEL, Qt::Key_Right, IDOK},  //
        {kCheck, Qt::Key_Down, kCheck},   // alone in its group: nowhere to go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << ", key " << c.key);
        SetFocus(GetDlgItem(dialog_, c.from));
        Pump(dialog_);
        // Setting the focus may itself send notifications, so the list is emptied after that has
        // been pumped and just before the key. Whatever is in it afterwards comes from the key.
        Commands().clear();
        QTest::keyClick(ControlWidget(dialog_, c.from), c.key);
        Pump(dialog_);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, c.focus));
        EXPECT_TRUE(ControlWidget(dialog_, c.focus)->hasFocus());
        EXPECT_TRUE(Commands().empty());  // a move, not a click
        EXPECT_EQ(IsDlgButtonChecked(dialog_, kCheck), 0u);
        EXPECT_EQ(IsDlgButtonChecked(dialog_, kRadioTwo), 1u);
    }
}

TEST_F(QtBridgeTest, ProgramTextShowAndEnableReachTheWidgets) {
    // The byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this
    // text tells the two conversions apart; E9 alone would not.
    SetDlgItemText(dialog_, kLabel, "caf\xE9 \x80");  // Windows-1252 bytes
    EXPECT_EQ(Widget<QLabel>(kLabel)->text(), QString::fromUtf8("café €"));
    ShowWindow(GetDlgItem(dialog_, kLabel), SW_HIDE);
    EXPECT_TRUE(Widget<QLabel>(kLabel)->isHidden());
    ShowWindow(GetDlgItem(dialog_, kLabel), SW_SHOW);
    EXPECT_FALSE(Widget<QLabel>(kLabel)->isHidden());
    EnableWindow(GetDlgItem(dialog_, kEdit), FALSE);
    EXPECT_FALSE(Widget<QLineEdit>(kEdit)->isEnabled());
    SetWindowText(dialog_, "Renamed");
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Renamed"));
}

TEST_F(QtBridgeTest, ComboChoiceByKeyboardSelectsInCore) {
    for (const char* item : {"alpha", "beta", "gamma"}) {
        SendDlgItemMessage(dialog_, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // By the rules of Windows, CB_SETCURSEL does not send CBN_SELCHANGE. The notification found at
    // the end therefore comes from the Down key, which moves the choice from 0 to 1.
    SendDlgItemMessage(dialog_, kCombo, CB_SETCURSEL, 0, 0);
    auto* combo = Widget<QComboBox>(kCombo);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 0);
    combo->setFocus();
    Pump(dialog_);
    QTest::keyClick(combo, Qt::Key_Down);
    Pump(dialog_);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kCombo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(combo->currentIndex(), 1);
    // Searched for anywhere in the list, because gaining the focus can add notifications of its
    // own around it.
    EXPECT_NE(std::find(Commands().begin(), Commands().end(), Command{kCombo, CBN_SELCHANGE}),
              Commands().end());
}

// The widget takes each change of core's items as that change alone: an added item is one row
// inserted, never the list emptied and filled again (which made long lists slow to build).
TEST_F(QtBridgeTest, ComboItemsFollowCoreOneChangeAtATime) {
    auto* combo = Widget<QComboBox>(kCombo);
    ASSERT_NE(combo, nullptr);
    int rowsRemoved = 0;
    // Qt reports removed rows as an inclusive range, hence the + 1: rows 0 to 2 count as three.
    QObject::connect(
        combo->model(), &QAbstractItemModel::rowsRemoved,
        [&](const QModelIndex&, int first, int last) { rowsRemoved += last - first + 1; });
    auto text = [](const char* item) { return reinterpret_cast<LPARAM>(item); };
    struct Case {
        const char* what;
        UINT message;
        WPARAM index;
        const char* item;
        std::vector<const char*> items;  // the widget's items after it
        int removed;                     // rows the widget lost by it
    };
    // The cases build on each other and cannot be reordered: each starts with the items the one
    // before it left. After the two inserts the list is alpha, beta, gamma, delta; deleting index
    // 1 takes out beta, which leaves three rows for "empty" to remove.
    const Case cases[] = {
        {"add", CB_ADDSTRING, 0, "beta", {"beta"}, 0},
        {"add at the end", CB_ADDSTRING, 0, "delta", {"beta", "delta"}, 0},
        {"insert first", CB_INSERTSTRING, 0, "alpha", {"alpha", "beta", "delta"}, 0},
        {"insert inside", CB_INSERTSTRING, 2, "gamma", {"alpha", "beta", "gamma", "delta"}, 0},
        {"delete inside", CB_DELETESTRING, 1, nullptr, {"alpha", "gamma", "delta"}, 1},
        {"empty", CB_RESETCONTENT, 0, nullptr, {}, 3},
        {"add after emptying", CB_ADDSTRING, 0, "caf\xE9", {"caf\xE9"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rowsRemoved = 0;
        SendDlgItemMessage(dialog_, kCombo, c.message, c.index, c.item ? text(c.item) : 0);
        QStringList expected;
        for (const char* item : c.items) {
            // Latin-1 is enough for the expected text because E9 is the same letter there as in
            // Windows-1252. An item with a byte from 80 to 9F would need another conversion.
            expected.append(QString::fromLatin1(item));
        }
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) {
            shown.append(combo->itemText(i));
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(rowsRemoved, c.removed);
    }
}

// A hidden list takes no items while it is hidden (a program may fill one with thousands no one
// sees); shown, it has core's items and selection.
TEST_F(QtBridgeTest, AHiddenComboTakesItsItemsWhenShown) {
    auto* combo = Widget<QComboBox>(kCombo);
    ASSERT_NE(combo, nullptr);
    int rowsInserted = 0;
    QObject::connect(
        combo->model(), &QAbstractItemModel::rowsInserted,
        [&](const QModelIndex&, int first, int last) { rowsInserted += last - first + 1; });
    HWND hwnd = GetDlgItem(dialog_, kCombo);
    SendMessage(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("before"));
    ShowWindow(hwnd, SW_HIDE);
    for (const char* item : {"one", "two", "three"}) {
        SendMessage(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // Core's list is "before", "one", "two", "three" at this point. Deleting index 0 removes
    // "before", so selection 1 then means "two". The widget must catch up with an item gone as
    // well as with items added.
    SendMessage(hwnd, CB_DELETESTRING, 0, 0);
    SendMessage(hwnd, CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(combo->isHidden());
    // Checked while the list is still hidden, because filling it on show inserts rows too and
    // would raise the count.
    EXPECT_EQ(rowsInserted, 1);  // "before" only
    ShowWindow(hwnd, SW_SHOW);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) {
        shown.append(combo->itemText(i));
    }
    EXPECT_FALSE(combo->isHidden());
    EXPECT_EQ(shown, (QStringList{"one", "two", "three"}));
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(QtBridgeTest, EnterAndEscapeGoToTheDialogManager) {
    struct Case {
        Qt::Key key;
        int expected;
    } cases[] = {{Qt::Key_Return, IDOK}, {Qt::Key_Enter, IDOK}, {Qt::Key_Escape, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Commands().clear();
        // The focus is put on the check box because it is no push button: Enter then has to fall
        // back to the default button, OK. With the focus on Cancel, Enter would mean Cancel.
        // Return and the keypad's Enter are separate keys in Qt, so both are tried.
        SetFocus(GetDlgItem(dialog_, kCheck));
        QTest::keyClick(Widget<QCheckBox>(kCheck), c.key);
        Pump(dialog_);
        ASSERT_FALSE(Commands().empty());
        EXPECT_EQ(Commands().back().id, c.expected);
    }
}

TEST_F(QtBridgeTest, StaticMnemonicNamesTheControlAfterIt) {
    QLabel* name = nullptr;
    // The text has the id -1, which is no use for finding it, so it is recognised by having a
    // buddy. The other static text has no mnemonic and is the last control, so it names nothing.
    for (auto* label : window_->findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            name = label;
        }
    }
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->buddy(), ControlWidget(dialog_, kEdit));
    EXPECT_EQ(name->text(), QStringLiteral("&Name:"));
}

TEST_F(QtBridgeTest, MnemonicsClickButtonsAndFocusTheControlAfterALabel) {
    window_->activateWindow();
    // Qt shortcuts act only in the active window, and activation can take a few rounds of the
    // event loop. Without this wait the Alt keys could be lost.
    ASSERT_TRUE(testing::WaitUntil([&] { return window_->isActiveWindow(); }));
    QTest::keyClick(window_, Qt::Key_C, Qt::AltModifier);  // "&Check"
    // A mnemonic presses the button for a moment, as a click would, then clicks it.
    EXPECT_TRUE(testing::WaitUntil([&] {
        Pump(dialog_);
        return IsDlgButtonChecked(dialog_, kCheck) == 1u;
    }));
    QTest::keyClick(window_, Qt::Key_N, Qt::AltModifier);  // "&Name:" names the edit
    Pump(dialog_);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kEdit));
}

// Checks the focus in three directions: from the program to the widget, from a person's Tab to
// core, and a move by Qt itself, which must be undone so that both sides agree on the edit again.
TEST_F(QtBridgeTest, FocusFollowsEachSide) {
    SetFocus(GetDlgItem(dialog_, IDCANCEL));
    EXPECT_EQ(window_->focusWidget(), ControlWidget(dialog_, IDCANCEL));
    ControlWidget(dialog_, kEdit)->setFocus(Qt::TabFocusReason);  // as Tab moves it
    Pump(dialog_);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kEdit));
    // Qt's own moves (a window becoming active) are not a person's: core keeps its focus.
    ControlWidget(dialog_, kCheck)->setFocus(Qt::ActiveWindowFocusReason);
    Pump(dialog_);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kEdit));
    EXPECT_EQ(window_->focusWidget(), ControlWidget(dialog_, kEdit));
}

TEST_F(QtBridgeTest, TabIntoAFullEditSelectsItSoTypingReplacesIt) {
    HWND editWindow = GetDlgItem(dialog_, kEdit);
    // The limit equals the length of "12/01/95", so the edit is full. Without the selection it
    // would refuse each typed character; with it, the first one replaces the whole date.
    SendMessage(editWindow, EM_LIMITTEXT, 8, 0);
    SetWindowText(editWindow, "12/01/95");
    SetFocus(GetDlgItem(dialog_, kRadioOne));
    Pump(dialog_);
    auto* radio = Widget<QRadioButton>(kRadioOne);
    ASSERT_TRUE(radio->hasFocus());
    QTest::keyClick(radio, Qt::Key_Tab);
    Pump(dialog_);
    auto* edit = Widget<QLineEdit>(kEdit);
    ASSERT_EQ(GetFocus(), editWindow);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12/01/95"));
    QTest::keyClicks(edit, QStringLiteral("1/5/96"));
    // TestDialogProc only records the resulting OK, so the dialog is still open for the Tab steps
    // that follow.
    QTest::keyClick(edit, Qt::Key_Return);
    Pump(dialog_);
    char text[32];
    GetDlgItemText(dialog_, kEdit, text, sizeof text);
    EXPECT_STREQ(text, "1/5/96");
    // Back by Shift+Tab from the combo box: selected again.
    QTest::keyClick(edit, Qt::Key_Tab);
    Pump(dialog_);
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog_, kCombo));
    QTest::keyClick(Widget<QComboBox>(kCombo), Qt::Key_Backtab, Qt::ShiftModifier);
    Pump(dialog_);
    ASSERT_EQ(GetFocus(), editWindow);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1/5/96"));
}

// The checked button has no WS_TABSTOP in the template, while the unchecked first one has. Tab
// must still go to the checked one, not simply to the next control with a tab stop.
TEST_F(QtBridgeTest, TabIntoARadioGroupLandsOnItsCheckedButton) {
    CheckRadioButton(dialog_, kRadioOne, kRadioTwo, kRadioTwo);
    SetFocus(GetDlgItem(dialog_, kCheck));
    Pump(dialog_);
    QTest::keyClick(Widget<QCheckBox>(kCheck), Qt::Key_Tab);
    Pump(dialog_);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kRadioTwo));
    EXPECT_TRUE(Widget<QRadioButton>(kRadioTwo)->hasFocus());
}

TEST_F(QtBridgeTest, ALetterOnAButtonIsItsMnemonic) {
    SetFocus(GetDlgItem(dialog_, IDCANCEL));
    Pump(dialog_);
    // No Alt is needed, since a push button has no use for typed letters. "Cancel" starts with the
    // same letter but has no ampersand, so the key can only mean the check box.
    QTest::keyClick(Widget<QPushButton>(IDCANCEL), Qt::Key_C);  // "&Check"
    Pump(dialog_);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kCheck), 1u);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kCheck));
}

TEST_F(QtBridgeTest, TheFocusedPushButtonShowsAsDefaultAndTheFocusStaysShown) {
    auto* ok = Widget<QPushButton>(IDOK);
    auto* cancel = Widget<QPushButton>(IDCANCEL);
    struct Case {
        int focus;
        bool okDefault, cancelDefault;
    } cases[] = {{IDCANCEL, false, true}, {kCheck, true, false}, {IDOK, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        QTest::mouseClick(ControlWidget(dialog_, c.focus), Qt::LeftButton);
        Pump(dialog_);
        ASSERT_EQ(GetFocus(), GetDlgItem(dialog_, c.focus));
        EXPECT_EQ(ok->isDefault(), c.okDefault);
        EXPECT_EQ(cancel->isDefault(), c.cancelDefault);
        // A click moved the focus, and it is still drawn.
        EXPECT_TRUE(window_->testAttribute(Qt::WA_KeyboardFocusChange));
    }
}

TEST_F(QtBridgeTest, CloseButtonIsTheSystemMenuClose) {
    window_->close();
    Pump(dialog_);
    ASSERT_EQ(SysCommands().size(), 1u);
    // Windows uses the low four bits of a system command internally, so they are masked off before
    // comparing.
    EXPECT_EQ(SysCommands()[0] & 0xFFF0, SC_CLOSE);
    EXPECT_TRUE(IsWindow(dialog_));  // the procedure handled it and kept the dialog
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(QtBridgeTest, DestroyedWindowsLoseTheirWidgets) {
    // Fetched before the dialog goes, because its controls cannot be looked up by id afterwards.
    // The lookup must give null for the control as well as for the dialog.
    HWND edit = GetDlgItem(dialog_, kEdit);
    DestroyWindow(dialog_);
    EXPECT_EQ(Backend().bridge().WidgetOf(dialog_), nullptr);
    EXPECT_EQ(Backend().bridge().WidgetOf(edit), nullptr);
}

// The title bar's buttons follow the template's style: a box without a system menu (the
// "Printing report ..." box) has none, a main window with a minimize box no maximize button.
TEST(QtBridgeWindowFlags, TitleBarButtonsFollowTheTemplateStyle) {
    struct Case {
        const char* name;
        DWORD style;
        bool close, minimize, maximize;
    } cases[] = {
        {"caption only", WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, false, false, false},
        {"system menu", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, true,
         false, false},
        {"minimize box", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ResetAll();
        DialogTemplate t;
        t.name = "QTFLAGS";
        t.caption = "Flags";
        t.fontName = "MS Sans Serif";
        t.pointSize = 8;
        t.cx = 100;
        t.cy = 40;
        t.style = c.style;
        RegisterDialogTemplate(t);
        HWND dialog = CreateDialog(ProgramInstance(), "QTFLAGS", nullptr, TestDialogProc);
        ASSERT_TRUE(dialog);
        QWidget* window = Backend().bridge().WidgetOf(dialog);
        ASSERT_NE(window, nullptr);
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimize);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximize);
        DestroyWindow(dialog);
    }
    testing::ResetAll();
}

}  // namespace
}  // namespace platform::qt
