/*
 * Checks MessageBox from its layout to its answer. The call does not return until the box is
 * answered, so a test plans its input beforehand: the fake backend's onMessageBox hook runs while
 * the box is open, inspects it and posts a key or click, which the box's own message loop then
 * handles. Steps queued on the fake run later, when that loop finds nothing to do and waits. With
 * no hook and no steps, input ends and the box answers zero.
 */
#include "core_test_support.h"

namespace platform::testing {
namespace {

class CoreMessageBoxTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterLoggingClass();
        owner = TopLevel("owner");
    }

    // The ids of a box's buttons, in order, and the id of its default one.
    static std::vector<int> ButtonIds(HWND box) {
        std::vector<int> ids;
        for (HWND child : ChildWindows(box)) {
            WindowView view = DescribeWindow(child);
            // The message text is a child window as well and has to be skipped.
            if (view.className == "BUTTON") {
                ids.push_back(view.id);
            }
        }
        return ids;
    }
    static int DefaultId(HWND box) {
        for (HWND child : ChildWindows(box)) {
            WindowView view = DescribeWindow(child);
            // The low four bits of a button's style give its kind; the bits above them are
            // separate flags and would break a plain comparison.
            if (view.className == "BUTTON" && (view.style & 0x0F) == BS_DEFPUSHBUTTON) {
                return view.id;
            }
        }
        // No button has the id 0, so it stands for a box without a default.
        return 0;
    }

    HWND owner;
};

struct LayoutCase {
    UINT type;
    std::vector<int> buttons;
    int defaultId;
};

TEST_F(CoreMessageBoxTest, ButtonsAndTheDefaultFollowTheType) {
    const LayoutCase cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
        {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK},  // no third button: the first
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type 0x" << std::hex << c.type);
        std::vector<int> buttons;
        int defaultId = 0;
        int focusedId = 0;
        // The layout is copied out here because the box no longer exists once MessageBox returns.
        fake.onMessageBox = [&](HWND box) {
            buttons = ButtonIds(box);
            defaultId = DefaultId(box);
            focusedId = GetDlgCtrlID(GetFocus());
            // The last button is clicked, so for a plain MB_OKCANCEL the result must be IDCANCEL
            // although OK is the default; the default is checked on its own below.
            EXPECT_TRUE(input::Click(GetDlgItem(box, c.buttons.back())));
        };
        EXPECT_EQ(MessageBox(owner, "text", "caption", c.type), c.buttons.back());
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(defaultId, c.defaultId);
        EXPECT_EQ(focusedId, c.defaultId);
    }
}

struct AnswerCase {
    const char* name;
    UINT type;
    WPARAM key;  // 0: the Close command
    int answer;  // 0: not answered by it
};

TEST_F(CoreMessageBoxTest, EnterEscapeAndCloseAnswerAsTheTypeAllows) {
    const AnswerCase cases[] = {
        {"enter on OK", MB_OK, VK_RETURN, IDOK},
        {"escape on OK", MB_OK, VK_ESCAPE, IDOK},
        {"close on OK", MB_OK, 0, IDOK},
        {"enter on OK/Cancel, Cancel default", MB_OKCANCEL | MB_DEFBUTTON2, VK_RETURN, IDCANCEL},
        {"escape on OK/Cancel", MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        {"close on Yes/No/Cancel", MB_YESNOCANCEL, 0, IDCANCEL},
        {"enter on Yes/No", MB_YESNO, VK_RETURN, IDYES},
        {"enter on Yes/No, No default", MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
        {"escape on Yes/No", MB_YESNO, VK_ESCAPE, 0},
        {"close on Yes/No", MB_YESNO, 0, 0},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A key that answers at once leaves the fallback click unused, and it would otherwise run
        // in the next case on a box that is gone.
        fake.steps.clear();
        fake.onMessageBox = [&](HWND box) {
            EXPECT_TRUE(c.key ? input::Key(c.key) : input::Close(box));
            // A box that ignored it is then answered No by a click.
            fake.Then([box] { input::Click(GetDlgItem(box, IDNO)); });
        };
        // Escape on Yes/No shows the fallback at work: the key is ignored, the queue runs dry, the
        // waiting step clicks No, and MessageBox returns IDNO.
        int expected = c.answer ? c.answer : IDNO;
        EXPECT_EQ(MessageBox(owner, "question?", "caption", c.type), expected);
    }
}

TEST_F(CoreMessageBoxTest, ALetterAloneOrWithAltPressesTheButtonItNames) {
    struct LetterCase {
        unsigned char ch;
        bool alt;
        int answer;
    } cases[] = {{'y', false, IDYES}, {'N', false, IDNO}, {'n', true, IDNO}, {'Y', true, IDYES}};
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ch << (c.alt ? " with Alt" : ""));
        fake.steps.clear();
        fake.onMessageBox = [&](HWND box) {
            EXPECT_TRUE(input::Character(c.ch, c.alt));
            // Cancel is both the default and the fallback, so a letter that does nothing ends in
            // IDCANCEL, which no case expects.
            fake.Then([box] { input::Click(GetDlgItem(box, IDCANCEL)); });  // if not answered
        };
        EXPECT_EQ(MessageBox(owner, "question?", "caption", MB_YESNOCANCEL | MB_DEFBUTTON3),
                  c.answer);
    }
}

TEST_F(CoreMessageBoxTest, TheBoxIsModalAndTheBackendHearsOfIt) {
    HWND seen;
    fake.onMessageBox = [&](HWND box) {
        seen = box;
        EXPECT_FALSE(IsWindowEnabled(owner));
        WindowView view = DescribeWindow(box);
        EXPECT_EQ(view.templateName, "#messagebox");
        EXPECT_EQ(view.text, "Tallimo  -  Create Report");
        EXPECT_EQ(view.owner, owner);
        EXPECT_TRUE(view.modal);
        // A failed ASSERT leaves only this lambda. The key is then not posted, and the box ends
        // with zero when input runs out instead of hanging.
        ASSERT_TRUE(view.messageBox.has_value());
        EXPECT_EQ(view.messageBox->text, "Unable to display dialog");
        EXPECT_EQ(view.messageBox->type, MB_ICONSTOP | MB_SYSTEMMODAL);
        EXPECT_TRUE(view.style & DS_SYSMODAL);
        EXPECT_EQ(GetActiveWindow(), box);
        input::Key(VK_RETURN);
    };
    // MB_OK is zero, so a type made of just an icon and a modality still gets the single OK
    // button.
    EXPECT_EQ(MessageBox(owner, "Unable to display dialog", "Tallimo  -  Create Report",
                         MB_ICONSTOP | MB_SYSTEMMODAL),
              IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(fake.Count("boxopened", seen), 1);
    ASSERT_EQ(fake.Count("boxclosed", seen), 1);
    // Closed (with the answer) while the box still exists, then destroyed.
    std::vector<std::string> events;
    for (const Notification& n : fake.notifications) {
        // Events of the owner and of the box's children carry other handles and drop out here; the
        // box's own text, visibility and state events are left out because only its life cycle is
        // compared.
        if (n.hwnd == seen && (n.what == "boxopened" || n.what == "boxclosed" ||
                               n.what == "destroyed" || n.what == "created")) {
            events.push_back(n.what);
        }
        if (n.what == "boxclosed") {
            EXPECT_EQ(n.answer, IDOK);
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"created", "boxopened", "boxclosed", "destroyed"}));
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].caption, "Tallimo  -  Create Report");
}

TEST_F(CoreMessageBoxTest, TheBoxIsCentredOnTheScreenWhereverItsOwnerIs) {
    // This puts the owner's centre at 850, 600, far outside the few pixels allowed around the
    // screen's centre at 512, 384, so centring on the owner would fail the test.
    MoveWindow(owner, 700, 500, 300, 200, TRUE);
    RECT rect{};
    fake.onMessageBox = [&](HWND box) {
        GetWindowRect(box, &rect);
        input::Key(VK_RETURN);
    };
    MessageBox(owner, "text", "caption", MB_OK);
    int middleX = (rect.left + rect.right) / 2;
    int middleY = (rect.top + rect.bottom) / 2;
    EXPECT_NEAR(middleX, 1024 / 2, 8);
    EXPECT_NEAR(middleY, 768 / 2, 16);
}

TEST_F(CoreMessageBoxTest, ABoxWithoutOwnerDisablesNothing) {
    fake.onMessageBox = [&](HWND box) {
        // The fixture's window exists but is not named as owner, so it must stay enabled while the
        // box is open.
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_FALSE(DescribeWindow(box).owner);
        input::Click(GetDlgItem(box, IDOK));
    };
    EXPECT_EQ(MessageBox(nullptr, "Files Missing.", nullptr, MB_ICONEXCLAMATION), IDOK);
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_FALSE(fake.boxes[0].owner);
}

TEST_F(CoreMessageBoxTest, WhenInputEndsTheBoxAnswersZero) {
    // Neither a hook nor a step is set, so the first wait reports that no input will come. The box
    // must still enable its owner again and destroy itself, which leaves the owner as the one
    // top-level window.
    EXPECT_EQ(MessageBox(owner, "text", "caption", MB_YESNO), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(TopLevelWindows(), std::vector<HWND>{owner});
}

TEST_F(CoreMessageBoxTest, AmpersandsInTheTextAreShownAsTheyAre) {
    fake.onMessageBox = [&](HWND box) {
        // The text is the first child, ahead of the buttons.
        HWND text = ChildWindows(box).front();
        EXPECT_EQ(DescribeWindow(text).text, "Date && Category");
        // Without this style a static control takes an ampersand as a mnemonic mark and would draw
        // the pair as one.
        EXPECT_TRUE(DescribeWindow(text).style & SS_NOPREFIX);
        input::Key(VK_RETURN);
    };
    MessageBox(owner, "Date && Category", "caption", MB_OK);
}

TEST_F(CoreMessageBoxTest, TheFocusReturnsToTheOwnersControl) {
    HWND control = Child(owner, 5, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    // Set before the box opens, since the box moves the focus to its default button and has to
    // give it back on closing.
    SetFocus(control);
    fake.onMessageBox = [](HWND) { input::Key(VK_ESCAPE); };
    MessageBox(owner, "text", "caption", MB_OK);
    EXPECT_EQ(GetFocus(), control);
}

}  // namespace
}  // namespace platform::testing
