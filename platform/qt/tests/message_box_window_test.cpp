// Message boxes open as real modal boxes with the asked caption, text, icon and buttons; a
// press of a real button is the answer MessageBox returns.
#include "message_box_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "qt_test_support.h"

namespace platform::qt {
namespace {

using testing::Backend;
using testing::Soon;

// Passed to Soon as the condition to wait for, so that an action never runs before its box exists.
bool BoxOpen() {
    return Backend().OpenMessageBox() != nullptr;
}

// Holds copies rather than a pointer to the box, since the box is gone by the time MessageBox
// returns and the expectations run.
struct Seen {
    bool open = false;
    QString title, text;
    QStringList buttons;
    QString defaultButton;
    bool hasIcon = false;
    bool modal = false;
};

// Without a box the defaults come back, so open stays false and the test fails on an expectation
// instead of crashing.
Seen Inspect(MessageBoxWindow* box) {
    Seen seen;
    if (box == nullptr) {
        return seen;
    }
    seen.open = box->isVisible();
    seen.title = box->windowTitle();
    seen.modal = box->isModal();
    if (auto* text = box->findChild<QLabel*>(QStringLiteral("messageText"))) {
        seen.text = text->text();
    }
    for (const auto& b : box->buttons()) {
        seen.buttons << b.widget->text();
        if (b.widget->isDefault()) {
            seen.defaultButton = b.widget->text();
        }
    }
    // The icon is recognised as a label with a pixmap, whichever label that is; the text label has
    // none.
    for (auto* label : box->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            seen.hasIcon = true;
        }
    }
    return seen;
}

class QtMessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::ResetAll(); }
    void TearDown() override { testing::ResetAll(); }
};

TEST_F(QtMessageBoxTest, ShowsTheAskedBoxAndAnswersWithThePressedButton) {
    struct Case {
        UINT type;
        QStringList buttons;
        QString defaultButton;
        bool icon;
        // In the second, third and fourth cases this differs from the default button, which shows
        // that the answer follows the press and not the default.
        int press;  // id of the button pressed
    } cases[] = {
        {MB_OK | MB_ICONSTOP, {"OK"}, "OK", true, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, {"OK", "Cancel"}, "OK", true, IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, {"&Yes", "&No"}, "&No", true, IDYES},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, {"&Yes", "&No", "Cancel"}, "&Yes", true, IDNO},
        {MB_YESNO, {"&Yes", "&No"}, "&Yes", false, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Seen seen;
        // Must be queued before MessageBox, which blocks until the box is answered; the click
        // arrives from the event loop running inside that call.
        Soon(
            [&] {
                MessageBoxWindow* box = Backend().OpenMessageBox();
                seen = Inspect(box);
                if (box != nullptr) {
                    QTest::mouseClick(box->buttonFor(c.press), Qt::LeftButton);
                }
            },
            BoxOpen);
        // Covers the conversions at once: CR LF becomes a single line feed, the empty line stays,
        // the tab becomes four blanks and byte 0x96 becomes an en dash.
        int answer = MessageBox(nullptr, "First line\r\n\nThird\tline", "Caption \x96 1", c.type);
        EXPECT_EQ(answer, c.press);
        EXPECT_TRUE(seen.open);
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(seen.title, QString::fromUtf8("Caption – 1"));
        EXPECT_EQ(seen.text, QStringLiteral("First line\n\nThird    line"));
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_EQ(seen.hasIcon, c.icon);
        EXPECT_EQ(Backend().OpenMessageBox(), nullptr);  // the box went with the answer
    }
}

// Escape gives Cancel where the box has that button, and OK where OK is the only one.
TEST_F(QtMessageBoxTest, EscapeCancelsOrConfirmsAsTheBoxAllows) {
    struct Case {
        UINT type;
        int expected;
    } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Soon(
            [] {
                if (MessageBoxWindow* box = Backend().OpenMessageBox()) {
                    QTest::keyClick(box, Qt::Key_Escape);
                }
            },
            BoxOpen);
        EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.type), c.expected);
    }
}

// A Yes/No box has no answer that Escape could stand for, so the box has to stay open.
TEST_F(QtMessageBoxTest, EscapeDoesNothingInAYesNoBox) {
    bool stillOpen = false;
    Soon(
        [&] {
            MessageBoxWindow* box = Backend().OpenMessageBox();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
            // The second look is queued so that the event loop runs once more after Escape. Its
            // Return key also ends the box; without it MessageBox would never return.
            Soon([&] {
                MessageBoxWindow* again = Backend().OpenMessageBox();
                stillOpen = again != nullptr && again->isVisible();
                if (again != nullptr) {
                    QTest::keyClick(again, Qt::Key_Return);  // the default button, Yes
                }
            });
        },
        BoxOpen);
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_YESNO), IDYES);
    EXPECT_TRUE(stillOpen);
}

TEST_F(QtMessageBoxTest, AShortMessageStillShowsItsWholeCaptionAndItsFocus) {
    // These are filled in while the box is open and checked after it has gone.
    int width = 0;
    bool focusShown = false;
    Qt::WindowFlags flags;
    Soon(
        [&] {
            MessageBoxWindow* box = Backend().OpenMessageBox();
            ASSERT_NE(box, nullptr);
            width = box->width();
            flags = box->windowFlags();
            focusShown = box->testAttribute(Qt::WA_KeyboardFocusChange);
            QTest::mouseClick(box->buttonFor(IDOK), Qt::LeftButton);
        },
        BoxOpen);
    MessageBox(nullptr, "Done.", "Tallimo  -  Create Report", MB_OK | MB_ICONINFORMATION);
    // The message "Done." is far narrower than the caption, so the width has to come from the
    // caption.
    EXPECT_GE(width, CaptionWidth(QStringLiteral("Tallimo  -  Create Report")));
    EXPECT_TRUE(focusShown);
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

// In the first case No is the default button, so IDYES can only come from the letter Y.
TEST_F(QtMessageBoxTest, YAndNPressYesAndNoWithoutAlt) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT type;
        int expected;
    } cases[] = {
        {Qt::Key_Y, Qt::NoModifier, MB_YESNO | MB_DEFBUTTON2, IDYES},
        {Qt::Key_N, Qt::NoModifier, MB_YESNOCANCEL, IDNO},
        {Qt::Key_N, Qt::AltModifier, MB_YESNO, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Soon(
            [&] {
                MessageBoxWindow* box = Backend().OpenMessageBox();
                ASSERT_NE(box, nullptr);
                // The key goes to the widget with the focus, as a real key press would, and to the
                // box itself if none has it.
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, c.key, c.modifiers);
                // A box the letter did not answer is answered by its last button.
                Soon([handle = box->box()] {
                    MessageBoxWindow* again = Backend().OpenMessageBox();
                    if (again != nullptr && again->box() == handle) {
                        QTest::mouseClick(again->buttons().back().widget, Qt::LeftButton);
                    }
                });
            },
            BoxOpen);
        EXPECT_EQ(MessageBox(nullptr, "Sure?", "caption", c.type), c.expected);
    }
}

}  // namespace
}  // namespace platform::qt
