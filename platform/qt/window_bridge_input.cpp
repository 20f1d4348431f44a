// The person's side of the window bridge: focus, typed text and the keys the dialog manager
// handles.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <utility>
#include <vector>

#include "control_widgets.h"
#include "qt_text.h"
#include "window_bridge.h"

namespace platform::qt {
namespace {

const char* const kPendingProperty = "tallimoTyped";        // an edit's text not yet given to core
const char* const kSelectionProperty = "tallimoSelection";  // core's selection last shown

// The digit, minus, equals and Backspace keys pressed outside edits and lists (which use them
// themselves), as the virtual key the program gets (a program may count on them), or 0. A key
// held down goes once.
WPARAM CountingKey(const QKeyEvent& key, QWidget* widget) {
    if (key.isAutoRepeat() || qobject_cast<QLineEdit*>(widget) != nullptr ||
        qobject_cast<QComboBox*>(widget) != nullptr ||
        qobject_cast<QAbstractItemView*>(widget) != nullptr) {
        return 0;
    }
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    const int code = key.key();
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        return static_cast<WPARAM>(keypad ? VK_NUMPAD0 + (code - Qt::Key_0)
                                          : '0' + (code - Qt::Key_0));
    }
    switch (code) {
        case Qt::Key_Minus:
            return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
        case Qt::Key_Equal:
            return VK_OEM_PLUS;
        case Qt::Key_Plus:
            return keypad ? VK_ADD : VK_OEM_PLUS;
        case Qt::Key_Backspace:
            return VK_BACK;
        default:
            return 0;
    }
}

// The letter of a mnemonic key, lower case, or 0: Alt and a letter or digit anywhere, or the
// letter alone while a button has the focus (buttons take no characters).
unsigned char MnemonicLetter(const QKeyEvent& key, QWidget* widget) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        return 0;
    }
    const int code = key.key();
    const bool letter = code >= Qt::Key_A && code <= Qt::Key_Z;
    const bool digit = code >= Qt::Key_0 && code <= Qt::Key_9;
    if (key.modifiers() & Qt::AltModifier) {
        if (letter) {
            return static_cast<unsigned char>('a' + (code - Qt::Key_A));
        }
        return digit ? static_cast<unsigned char>('0' + (code - Qt::Key_0)) : 0;
    }
    if (letter && qobject_cast<QAbstractButton*>(widget) != nullptr) {
        return static_cast<unsigned char>('a' + (code - Qt::Key_A));
    }
    return 0;
}

WPARAM ArrowKey(int code) {
    switch (code) {
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Right:
            return VK_RIGHT;
        default:
            return VK_DOWN;
    }
}

}  // namespace

void WindowBridge::MarkTyped(QWidget* edit) {
    edit->setProperty(kPendingProperty, true);
}

void WindowBridge::DropTyped(QWidget* edit) {
    edit->setProperty(kPendingProperty, false);
}

void WindowBridge::ApplyFocus() {
    if (personFocus_ && GetFocus() == personFocus_) {
        personFocus_ = nullptr;  // core has followed (the click that moved it did so)
    }
    if (personFocus_) {
        return;  // core has yet to follow the person
    }
    QWidget* widget = WidgetOf(GetFocus());
    if (widget == nullptr || widget->hasFocus() || widget->isWindow()) {
        return;
    }
    settingFocus_ = true;
    widget->setFocus(Qt::OtherFocusReason);
    settingFocus_ = false;
    ApplySelection(widget, DescribeWindow(GetFocus()), true);
}

// The default frame as the dialog manager shows it: the push button with the focus is the
// default one; while the focus is on another kind of control, the BS_DEFPUSHBUTTON button is.
void WindowBridge::ApplyDefaultButton(HWND dialog) {
    const HWND focus = GetFocus();
    std::vector<std::pair<QPushButton*, HWND>> buttons;
    bool focusOnButton = false;
    for (HWND child : ChildWindows(dialog)) {
        if (auto* push = qobject_cast<QPushButton*>(WidgetOf(child))) {
            buttons.emplace_back(push, child);
            focusOnButton = focusOnButton || child == focus;
        }
    }
    for (auto& [push, hwnd] : buttons) {
        const bool marked = (DescribeWindow(hwnd).style & 0x0F) == BS_DEFPUSHBUTTON;
        push->setDefault(focusOnButton ? hwnd == focus : marked);
    }
}

// An edit shows core's selection (the whole text after Tab or a mnemonic) when it gets the
// focus from core and when core's selection changes; not while the person is typing into it,
// which core has yet to hear, nor over where a click put the caret.
void WindowBridge::ApplySelection(QWidget* widget, const WindowView& view, bool focusArrived) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (edit == nullptr || edit->property(kPendingProperty).toBool() || !view.focused ||
        edit->text() != FromWindows1252(view.text)) {
        return;
    }
    int start = static_cast<int>(view.selectionStart);
    int end = static_cast<int>(view.selectionEnd);
    QPoint selection(start, end);
    if (!focusArrived && edit->property(kSelectionProperty).toPoint() == selection) {
        return;
    }
    edit->setProperty(kSelectionProperty, selection);
    if (start == end) {
        edit->setCursorPosition(end);
    } else {
        edit->setSelection(start, end - start);  // the caret at the end
    }
}

bool WindowBridge::SyncFocus() {
    HWND wanted = personFocus_;
    personFocus_ = nullptr;
    // Only where a person could still put it: a modal box may have opened meanwhile.
    bool takesInput = wanted && IsWindowVisible(wanted);
    for (HWND h = wanted; takesInput && h; h = GetParent(h)) {
        takesInput = IsWindowEnabled(h) != FALSE;
    }
    if (takesInput && GetFocus() != wanted) {
        SetFocus(wanted);
        return true;
    }
    ApplyFocus();
    return false;
}

void WindowBridge::Commit(QWidget* widget) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (edit == nullptr || !edit->property(kPendingProperty).toBool()) {
        return;
    }
    edit->setProperty(kPendingProperty, false);
    HWND hwnd = HwndOf(edit);
    if (hwnd) {
        // Typing replaces all the text; an emptied edit is a backspace over all of it.
        std::string text = ToWindows1252(edit->text());
        input::Type(hwnd, text.empty() ? std::string("\b") : text);
        Posted();
    }
}

void WindowBridge::CommitEdits() {
    for (auto& [value, widget] : widgets_) {
        Commit(widget);
    }
}

bool WindowBridge::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || quiet_) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusIn: {
            // The focus stays shown after a click too, as on the original platform, in every
            // window of the program (its boxes and common dialogs as well).
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            // Only a person's moves count: Qt's own (a window became active) are not one.
            Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (!settingFocus_ &&
                (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                 reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)) {
                if (HWND hwnd = HwndOf(widget)) {
                    personFocus_ = hwnd;
                    Posted();
                }
            }
            return false;
        }
        case QEvent::FocusOut:
            Commit(widget);
            return false;
        case QEvent::ShortcutOverride: {
            // Alt and a letter is the dialog manager's mnemonic, not a Qt shortcut.
            auto* key = static_cast<QKeyEvent*>(event);
            if (qobject_cast<TopLevelWindow*>(widget->window()) != nullptr &&
                MnemonicLetter(*key, widget) != 0) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress:
            break;
        default:
            return false;
    }
    if (qobject_cast<TopLevelWindow*>(widget->window()) == nullptr) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (unsigned char letter = MnemonicLetter(*key, widget)) {
        // The dialog manager finds the control the letter names; what was typed goes first.
        CommitEdits();
        if (personFocus_) {
            SyncFocus();
        }
        input::Character(letter, (key->modifiers() & Qt::AltModifier) != 0);
        Posted();
        return true;
    }
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        return false;
    }
    WPARAM virtualKey = 0;
    bool shift = false;
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // The dialog manager moves the focus, so that an edit reached by Tab is selected.
            virtualKey = VK_TAB;
            shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            virtualKey = VK_RETURN;
            break;
        case Qt::Key_Escape:
            virtualKey = VK_ESCAPE;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Right:
            // On a button the dialog manager moves within the button's group; lists, combo
            // boxes and edits use the arrows themselves.
            if (qobject_cast<QAbstractButton*>(widget) == nullptr || !HwndOf(widget)) {
                return false;
            }
            virtualKey = ArrowKey(key->key());
            break;
        default:
            virtualKey = CountingKey(*key, widget);
            if (virtualKey == 0) {
                return false;
            }
            break;
    }
    // Enter and Escape go to the dialog manager, which picks the button; what was typed goes
    // first. The digit keys go to the program as they are, outside edits.
    CommitEdits();
    if (personFocus_) {
        SyncFocus();
    }
    input::Key(virtualKey, shift);
    Posted();
    return true;
}

}  // namespace platform::qt
