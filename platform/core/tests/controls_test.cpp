/*
 * Checks the built-in dialog controls: what they do with messages, how they react to a person's
 * input, and which notifications their parent hears. Each test opens a dialog from a template
 * built on the spot, drives its controls by SendMessage or the input helpers, and compares their
 * state and the recorded WM_COMMAND messages with what is expected. Input is followed by Pump
 * before its results are read, while sent messages act at once. A recurring rule is that changes
 * made by the program to checks and selections stay silent and a person's do not.
 */
#include <cstring>

#include "core_test_support.h"

namespace platform::testing {
namespace {

// Controls in a dialog whose procedure records the notifications it hears.
class CoreControlsTest : public CoreTest {
  protected:
    // One WM_COMMAND in its 16-bit packing: the control's id is in wParam and the notification
    // code in the high word of lParam. The defaulted comparison lets tests compare whole vectors.
    struct Heard {
        int id;
        WORD notification;
        friend bool operator==(const Heard&, const Heard&) = default;
    };

    void SetUp() override {
        CoreTest::SetUp();
        // Set after the base SetUp, which clears the handler. Returning TRUE for WM_INITDIALOG
        // leaves the first focus to the dialog, and the combo box focus test counts on that.
        Handler() = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
            if (message == WM_COMMAND) {
                heard.push_back({static_cast<int>(wParam), HIWORD(lParam)});
                return TRUE;
            }
            return message == WM_INITDIALOG;
        };
    }

    // Registers the template and makes a modeless dialog from it. What the controls say during
    // creation is dropped, so heard starts empty for the test. The dialog member is set only after
    // CreateDialog returns, so Item cannot be used by a handler that runs during creation.
    HWND Open(std::vector<ControlTemplate> controls) {
        RegisterDialogTemplate(
            Template("D_CONTROLS", std::move(controls), WS_POPUP | WS_CAPTION | WS_VISIBLE));
        dialog = CreateDialog(nullptr, "D_CONTROLS", nullptr, LoggingDlgProc);
        heard.clear();
        return dialog;
    }

    HWND Item(int id) { return GetDlgItem(dialog, id); }
    void Pump() { PumpDialog(dialog); }
    int Checked(int id) { return static_cast<int>(IsDlgButtonChecked(dialog, id)); }

    // Keeps the order in which the notifications came, so the result also checks who spoke first.
    std::vector<Heard> NotificationsOf(WORD notification) {
        std::vector<Heard> result;
        for (const Heard& h : heard) {
            if (h.notification == notification) {
                result.push_back(h);
            }
        }
        return result;
    }

    HWND dialog;
    std::vector<Heard> heard;
};

// ---- Buttons ----
TEST_F(CoreControlsTest, RadioGroupsRunFromOneGroupControlToTheNext) {
    // The WS_GROUP on the static text ends the first group, so 111, 114 and 115 exclude one
    // another while 123 and 124 form a group of their own.
    Open({Control(111, ControlKind::RadioButton, "One", WS_GROUP | WS_TABSTOP),
          Control(114, ControlKind::RadioButton, "Multiple"),
          Control(115, ControlKind::RadioButton, "Other"),
          Control(-1, ControlKind::Static, "Report Order", WS_GROUP),
          Control(123, ControlKind::RadioButton, "Totals First", WS_GROUP | WS_TABSTOP),
          Control(124, ControlKind::RadioButton, "Totals Last")});
    CheckDlgButton(dialog, 111, BST_CHECKED);
    CheckDlgButton(dialog, 123, BST_CHECKED);
    ASSERT_TRUE(input::Click(Item(115)));
    Pump();
    EXPECT_EQ(std::vector<int>({Checked(111), Checked(114), Checked(115)}),
              std::vector<int>({0, 0, 1}));
    EXPECT_EQ(Checked(123), 1);  // another group
    ASSERT_TRUE(input::Click(Item(124)));
    Pump();
    EXPECT_EQ(Checked(123), 0);
    EXPECT_EQ(Checked(115), 1);
    // Two entries for two clicks: the CheckDlgButton calls above told the parent nothing.
    EXPECT_EQ(NotificationsOf(BN_CLICKED),
              (std::vector<Heard>{{115, BN_CLICKED}, {124, BN_CLICKED}}));
    EXPECT_EQ(GetFocus(), Item(124));  // a click focuses the button
}

TEST_F(CoreControlsTest, AutoCheckBoxesToggleAndPlainOnesLeaveItToTheProgram) {
    // BS_CHECKBOX makes the box a plain one; without a button style the template's check box
    // toggles by itself.
    ControlTemplate plain = Control(2, ControlKind::CheckBox, "plain", BS_CHECKBOX);
    Open({Control(1, ControlKind::CheckBox, "auto"), plain});
    input::Click(Item(1));
    input::Click(Item(2));
    Pump();
    EXPECT_EQ(Checked(1), 1);
    EXPECT_EQ(Checked(2), 0);
    input::Click(Item(1));
    Pump();
    EXPECT_EQ(Checked(1), 0);
    // Two clicks on the automatic box and one on the plain one; the plain box reports its click
    // although its check stays as it was.
    EXPECT_EQ(NotificationsOf(BN_CLICKED).size(), 3u);
}

TEST_F(CoreControlsTest, PushButtonsTellTheirParentAndKeepNoCheck) {
    Open({Control(270, ControlKind::PushButton, "Exit")});
    CheckDlgButton(dialog, 270, BST_CHECKED);
    EXPECT_EQ(Checked(270), 0);
    input::Click(Item(270));
    Pump();
    EXPECT_EQ(NotificationsOf(BN_CLICKED), (std::vector<Heard>{{270, BN_CLICKED}}));
    SendMessage(Item(270), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // The mask compares the low four bits, where the button type is kept, and leaves the window
    // style flags out.
    EXPECT_EQ(DescribeWindow(Item(270)).style & 0x0F, BS_DEFPUSHBUTTON);
}

TEST_F(CoreControlsTest, SpaceOnAFocusedButtonClicksIt) {
    Open({Control(1, ControlKind::CheckBox, "box", WS_TABSTOP)});
    // A key goes to the window with the focus, so the box needs it before the space is sent.
    SetFocus(Item(1));
    input::Key(VK_SPACE);
    Pump();
    EXPECT_EQ(Checked(1), 1);
}

// ---- Edits ----
TEST_F(CoreControlsTest, EditsHaveTheDefaultLimitAndTypedTextKeepsToTheLimit) {
    Open({Control(128, ControlKind::Edit, "", WS_TABSTOP | WS_BORDER)});
    EXPECT_EQ(DescribeWindow(Item(128)).limit, 30000);
    SendMessage(Item(128), EM_LIMITTEXT, 8, 0);
    EXPECT_EQ(DescribeWindow(Item(128)).limit, 8);
    ASSERT_TRUE(input::Type(Item(128), "01/15/1996"));
    Pump();
    // Ten characters typed against a limit of 8: the last two are refused, and a refused character
    // sends no EN_CHANGE, which gives the eight counted below.
    EXPECT_EQ(TextOf(Item(128)), "01/15/19");
    EXPECT_EQ(GetFocus(), Item(128));
    EXPECT_EQ(NotificationsOf(EN_CHANGE).size(), 8u);
}

TEST_F(CoreControlsTest, SetTextIsNotHeldToTheLimitButTypingReplacesIt) {
    Open({Control(101, ControlKind::Edit, "", WS_TABSTOP)});
    SendMessage(Item(101), EM_LIMITTEXT, 4, 0);
    // Ten characters go in whole despite the limit of 4, with one EN_CHANGE for the whole text and
    // not one for each character.
    SetWindowText(Item(101), "C:\\TALLIMO");
    EXPECT_EQ(TextOf(Item(101)), "C:\\TALLIMO");
    EXPECT_EQ(NotificationsOf(EN_CHANGE).size(), 1u);
    // Typing through the helper replaces the old content; these four characters fill the edit
    // exactly to its limit.
    input::Type(Item(101), "D:\\X");
    Pump();
    EXPECT_EQ(TextOf(Item(101)), "D:\\X");
    // At the limit a further character is refused.
    PostMessage(Item(101), WM_CHAR, 'Y', 0);
    Pump();
    EXPECT_EQ(TextOf(Item(101)), "D:\\X");
    // The backspace makes room for one character, so the 'Z' is taken where the 'Y' was refused.
    PostMessage(Item(101), WM_CHAR, '\b', 0);
    PostMessage(Item(101), WM_CHAR, 'Z', 0);
    Pump();
    EXPECT_EQ(TextOf(Item(101)), "D:\\Z");
}

TEST_F(CoreControlsTest, ZeroLimitMeansTheLargest) {
    Open({Control(1, ControlKind::Edit, "")});
    // Zero does not forbid typing: it is turned into the largest 16-bit limit, 65535.
    SendMessage(Item(1), EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(DescribeWindow(Item(1)).limit, 0xFFFF);
}

// ---- Lists ----
TEST_F(CoreControlsTest, SortedListsSortWithoutRegardToCase) {
    // Only the list box has a sort style, so the combo box shows the plain order of adding as a
    // contrast.
    Open({Control(133, ControlKind::ListBox, "", LBS_SORT | LBS_NOTIFY),
          Control(110, ControlKind::ComboBox, "")});
    for (const char* item : {"beta", "Alpha", "gamma", "ALPHA", "Beta2"}) {
        SendMessage(Item(133), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessage(Item(110), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // "Alpha" and "ALPHA" compare equal without case and stay in the order they were added.
    EXPECT_EQ(DescribeWindow(Item(133)).items,
              (std::vector<std::string>{"Alpha", "ALPHA", "beta", "Beta2", "gamma"}));
    EXPECT_EQ(DescribeWindow(Item(110)).items,
              (std::vector<std::string>{"beta", "Alpha", "gamma", "ALPHA", "Beta2"}));
    // LB_INSERTSTRING ignores the sort order: "zzz" lands at 0 in front of the five items, and
    // index -1 appends after the six there are, at 6.
    EXPECT_EQ(SendMessage(Item(133), LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0);
    EXPECT_EQ(SendMessage(Item(133), LB_INSERTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("end")),
              6);
    // An index beyond the end and a null string are both refused with LB_ERR.
    EXPECT_EQ(SendMessage(Item(133), LB_INSERTSTRING, 99, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(SendMessage(Item(133), LB_ADDSTRING, 0, 0), LB_ERR);
}

// One search: the index it starts after, the prefix looked for, and the index expected, with -1
// standing for no match.
struct PrefixCase {
    int start;
    const char* prefix;
    int expected;
};

TEST_F(CoreControlsTest, SelectStringSearchesFromAfterTheStartAndWraps) {
    Open({Control(130, ControlKind::ComboBox, "")});
    for (const char* item : {"     01 / 96", "     12 / 95", "     11 / 95", "     12 / 94"}) {
        SendMessage(Item(130), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // The search begins one past start, wraps at the end and looks at start itself last. From 1, "
    // 12" passes item 2 and matches 3; from 3 it wraps to 1; from 2, "     11" goes all the way
    // round back to 2. A start of -1 or one out of range, such as 42, begins at the top, and an
    // empty prefix matches the first item.
    const PrefixCase cases[] = {
        {-1, "     12", 1},  {1, "     12", 3}, {3, "     12", 1},
        {2, "     11", 2},   {-1, "     1", 1}, {-1, "     0", 0},
        {-1, "     05", -1}, {-1, "", 0},       {42, "     12", 1},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << " prefix '" << c.prefix << "'");
        // Clears the selection the previous row left, so that what is read after the search comes
        // from this row alone.
        SendMessage(Item(130), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        EXPECT_EQ(SendMessage(Item(130), CB_FINDSTRING, static_cast<WPARAM>(c.start),
                              reinterpret_cast<LPARAM>(c.prefix)),
                  c.expected);
        EXPECT_EQ(SendMessage(Item(130), CB_GETCURSEL, 0, 0),
                  CB_ERR);  // FINDSTRING selects nothing
        EXPECT_EQ(SendMessage(Item(130), CB_SELECTSTRING, static_cast<WPARAM>(c.start),
                              reinterpret_cast<LPARAM>(c.prefix)),
                  c.expected);
        // When nothing matches, CB_SELECTSTRING returns -1 and the cleared selection stays
        // cleared.
        EXPECT_EQ(SendMessage(Item(130), CB_GETCURSEL, 0, 0), c.expected);
    }
    // Case does not matter.
    SendMessage(Item(130), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Series ABC"));
    EXPECT_EQ(SendMessage(Item(130), CB_FINDSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("series a")),
              4);
    EXPECT_TRUE(heard.empty());  // none of this is a person's doing
}

TEST_F(CoreControlsTest, SelectionFollowsInsertsAndDeletes) {
    Open({Control(1, ControlKind::ListBox, "")});
    HWND list = Item(1);
    for (const char* item : {"a", "b", "c"}) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // Selects "b", and the selection then stays with that item as its index moves: inserting at 0
    // shifts it to 2, and deleting item 0 brings it back to 1.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);
    SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first"));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    // This deletes the selected item itself, which leaves no selection instead of moving it to a
    // neighbour. The return value is the count that remains.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

// Each change of a list's items is counted and told, so that a backend can follow a long list
// change by change; what changes no item (a selection, a failed insert) is not counted.
TEST_F(CoreControlsTest, ListsTellTheirLastChangeOfItems) {
    Open({Control(1, ControlKind::ListBox, "", LBS_SORT)});
    HWND list = Item(1);
    using K = ItemsChange::Kind;
    auto text = [](const char* item) { return reinterpret_cast<LPARAM>(item); };
    // One step and the change the list should report after it. The steps build on one another, so
    // their order matters.
    struct Case {
        const char* what;
        UINT message;
        WPARAM index;
        const char* item;
        std::uint32_t revision;
        K kind;
        int at;
    };
    // The list grows to a, b, m, z over the first four rows. The selection and the failed insert
    // repeat revision 4 and the change at index 1. Deleting index 2 removes "m", and emptying the
    // list reports no single index, hence -1.
    const Case cases[] = {
        {"add", LB_ADDSTRING, 0, "m", 1, K::Inserted, 0},
        {"add, sorted before", LB_ADDSTRING, 0, "a", 2, K::Inserted, 0},
        {"add, sorted after", LB_ADDSTRING, 0, "z", 3, K::Inserted, 2},
        {"insert at an index", LB_INSERTSTRING, 1, "b", 4, K::Inserted, 1},
        {"a selection", LB_SETCURSEL, 2, nullptr, 4, K::Inserted, 1},
        {"an insert out of range", LB_INSERTSTRING, 9, "x", 4, K::Inserted, 1},
        {"delete", LB_DELETESTRING, 2, nullptr, 5, K::Deleted, 2},
        {"empty", LB_RESETCONTENT, 0, nullptr, 6, K::Other, -1},
    };
    EXPECT_EQ(DescribeWindow(list).itemsRevision, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendMessage(list, c.message, c.index, c.item ? text(c.item) : 0);
        // Passing false leaves the items out of the view, so revision and last change can be read
        // without copying a long list.
        const WindowView view = DescribeWindow(list, false);
        EXPECT_TRUE(view.items.empty());  // not asked for
        EXPECT_EQ(view.itemsRevision, c.revision);
        EXPECT_EQ(view.lastItemsChange.kind, c.kind);
        EXPECT_EQ(view.lastItemsChange.index, c.at);
        // Skips the two rows that changed nothing: their reported index belongs to the earlier
        // insert of "b", not to their own item.
        if (c.kind == K::Inserted && c.message != LB_SETCURSEL && c.index != 9) {
            EXPECT_EQ(ListItemText(list, c.at), c.item);
        }
    }
    // Asking for an item of the emptied list gives an empty string.
    EXPECT_EQ(ListItemText(list, 0), "");
}

TEST_F(CoreControlsTest, ItemTextAndLengths) {
    Open({Control(1, ControlKind::ListBox, ""), Control(2, ControlKind::ComboBox, "")});
    SendMessage(Item(1), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("199511"));
    SendMessage(Item(2), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("     11 / 95"));
    // The longest item has 12 characters and needs 13 bytes with its zero; the returned lengths
    // leave the zero out.
    char buffer[16];
    EXPECT_EQ(SendMessage(Item(1), LB_GETTEXTLEN, 0, 0), 6);
    EXPECT_EQ(SendMessage(Item(1), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "199511");
    EXPECT_EQ(SendMessage(Item(1), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    EXPECT_EQ(SendMessage(Item(1), LB_GETTEXTLEN, 1, 0), LB_ERR);
    EXPECT_EQ(SendMessage(Item(2), CB_GETLBTEXTLEN, 0, 0), 12);
    EXPECT_EQ(SendMessage(Item(2), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 12);
    EXPECT_STREQ(buffer, "     11 / 95");
    EXPECT_EQ(SendMessage(Item(2), CB_GETLBTEXT, 0, 0), CB_ERR);
}

TEST_F(CoreControlsTest, AComboBoxsTextIsItsSelectedItem) {
    // Sorting puts "000 - Default" at index 0 and "900 - Sample" at 1, the reverse of the order in
    // which they are added.
    Open({Control(127, ControlKind::ComboBox, "", CBS_SORT)});
    HWND combo = Item(127);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("900 - Sample"));
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("000 - Default"));
    EXPECT_EQ(TextOf(combo), "");
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(TextOf(combo), "900 - Sample");
    EXPECT_EQ(GetWindowTextLength(combo), 12);
    EXPECT_EQ(DescribeWindow(combo).text, "900 - Sample");
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 5, 0), CB_ERR);  // out of range clears it
    EXPECT_EQ(TextOf(combo), "");
    // Setting the text selects the item that matches it without regard to case. Text that matches
    // no item is refused, and the selection stays where it was.
    EXPECT_TRUE(SetWindowText(combo, "000 - DEFAULT"));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(SetWindowText(combo, "nothing like it"));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(CoreControlsTest, APersonsPickNotifiesListBoxesOnlyWithNotify) {
    Open({Control(1, ControlKind::ListBox, "", LBS_NOTIFY), Control(2, ControlKind::ListBox, ""),
          Control(3, ControlKind::ComboBox, "")});
    for (int id : {1, 2}) {
        SendMessage(Item(id), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
        SendMessage(Item(id), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    }
    SendMessage(Item(3), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendMessage(Item(3), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    // The combo box already shows "two" before the person picks it, and the pick below still
    // notifies.
    SendMessage(Item(3), CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(heard.empty());
    for (int id : {1, 2, 3}) {
        ASSERT_TRUE(input::SelectPrefix(Item(id), "TW"));
    }
    Pump();
    // Both notifications are found with one filter, which works because LBN_SELCHANGE and
    // CBN_SELCHANGE have the same value. List box 2 has no LBS_NOTIFY: it changes its selection
    // but stays silent.
    EXPECT_EQ(NotificationsOf(LBN_SELCHANGE),
              (std::vector<Heard>{{1, LBN_SELCHANGE}, {3, CBN_SELCHANGE}}));
    for (int id : {1, 2}) {
        EXPECT_EQ(SendMessage(Item(id), LB_GETCURSEL, 0, 0), 1);
    }
    EXPECT_EQ(TextOf(Item(3)), "two");
    EXPECT_FALSE(input::SelectPrefix(Item(3), "three"));
}

TEST_F(CoreControlsTest, FocusNotificationsOfComboBoxes) {
    Open({Control(3, ControlKind::ComboBox, "", WS_TABSTOP),
          Control(4, ControlKind::Edit, "", WS_TABSTOP)});
    heard.clear();
    // The moves run from 3 to 4, to 3 and to 4 again, so the combo box gains the focus once and
    // loses it twice. No Pump is needed, since these notifications have arrived when SetFocus
    // returns.
    SetFocus(Item(4));
    SetFocus(Item(3));
    SetFocus(Item(4));
    EXPECT_EQ(NotificationsOf(CBN_SETFOCUS), (std::vector<Heard>{{3, CBN_SETFOCUS}}));
    // It had the focus first, as the dialog's first tab stop.
    EXPECT_EQ(NotificationsOf(CBN_KILLFOCUS),
              (std::vector<Heard>{{3, CBN_KILLFOCUS}, {3, CBN_KILLFOCUS}}));
}

}  // namespace
}  // namespace platform::testing
