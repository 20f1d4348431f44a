#include "real_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include "headless/scripted_input.h"
#include "headless/window_events.h"
#include "message_box_window.h"
#include "qt_text.h"
#include "window_bridge.h"

namespace platform::qt {
namespace {

using headless::LineKind;
using headless::ScenarioLine;

bool TakesInput(HWND hwnd) {
    for (HWND h = hwnd; h; h = DescribeWindow(h).parent) {
        WindowView view = DescribeWindow(h);
        if (!view.visible || !view.enabled) {
            return false;
        }
    }
    return true;
}

bool IsButtonKind(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton ||
           kind == ControlKind::RadioButton || kind == ControlKind::CheckBox;
}

std::string Describe(const WindowView& control) {
    return "control " + std::to_string(control.id) + " (" +
           (control.kind ? headless::ControlKindName(*control.kind) : control.className) + ")";
}

// The control a line names, checked for what the line does with it; "" or the fault.
std::string CheckControl(const ScenarioLine& line, HWND topLevel, HWND* control) {
    *control = headless::FindControl(topLevel, line.id);
    std::string window = headless::WindowName(topLevel);
    if (!*control) {
        return "no control " + std::to_string(line.id) + " in the active window \"" + window + "\"";
    }
    WindowView view = DescribeWindow(*control);
    bool fits = false;
    const char* wanted = "";
    switch (line.kind) {
        case LineKind::Click:
            fits = view.kind && IsButtonKind(*view.kind);
            wanted = "a button";
            break;
        case LineKind::Check:
            fits = view.kind == ControlKind::CheckBox || view.kind == ControlKind::RadioButton;
            wanted = "a check box or radio button";
            break;
        case LineKind::Select:
            fits = view.kind == ControlKind::ComboBox || view.kind == ControlKind::ListBox;
            wanted = "a combo box or list box";
            break;
        case LineKind::Type:
            fits = view.kind == ControlKind::Edit;
            wanted = "an edit";
            break;
        default:
            break;
    }
    if (!fits) {
        return Describe(view) + " of \"" + window + "\" is not " + wanted;
    }
    if (!TakesInput(*control)) {
        return Describe(view) + " of \"" + window + "\" cannot take input (hidden or disabled)";
    }
    if (line.kind == LineKind::Check && !line.on && view.kind == ControlKind::RadioButton &&
        view.checked != 0) {
        return "a click does not clear radio button " + std::to_string(line.id) +
               "; check another one of its group";
    }
    return "";
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        auto a = static_cast<unsigned char>(text[i]);
        auto b = static_cast<unsigned char>(prefix[i]);
        if (std::tolower(a) != std::tolower(b)) {
            return false;
        }
    }
    return true;
}

// Opens the list, moves to the item with the arrow keys and takes it with Enter, as a person
// picks from a drop-down list. (A click into the list just opened would count as the end of the
// click that opened it.)
bool PickFromCombo(QComboBox* combo, int index) {
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    if (view == nullptr || !view->isVisible()) {
        return false;
    }
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(view, Qt::Key_Down);
    }
    QTest::keyClick(view, Qt::Key_Return);
    if (view->isVisible()) {
        combo->hidePopup();
    }
    return true;
}

Qt::Key QtKey(const headless::ScenarioLine& line) {
    switch (line.key) {
        case headless::KeyName::Enter:
            return Qt::Key_Return;
        case headless::KeyName::Escape:
            return Qt::Key_Escape;
        case headless::KeyName::Tab:
            return Qt::Key_Tab;
        case headless::KeyName::Backspace:
            return Qt::Key_Backspace;
        case headless::KeyName::Character: {
            const char c = line.text.empty() ? '0' : line.text[0];
            return c == '-'   ? Qt::Key_Minus
                   : c == '=' ? Qt::Key_Equal
                              : static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
        }
    }
    return Qt::Key_Return;
}

}  // namespace

void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        } else {
            // A character without a key of its own, as an input method gives it.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void PressButton(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

std::string GiveRealInput(const ScenarioLine& line, HWND topLevel, WindowBridge& bridge,
                          MessageBoxWindow* box) {
    if (!topLevel) {
        return "no window takes input";
    }
    QWidget* window = box ? box : bridge.WidgetOf(topLevel);
    if (window == nullptr) {
        return "the active window \"" + headless::WindowName(topLevel) + "\" is not shown";
    }
    if (line.kind == LineKind::Key) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        if (!box && !GetFocus() && !GetActiveWindow()) {
            return "no window that takes input has the focus";
        }
        QTest::keyClick(target, QtKey(line));
        return "";
    }
    if (line.kind == LineKind::Close) {
        if (!TakesInput(topLevel)) {
            return "the active window \"" + headless::WindowName(topLevel) + "\" cannot be closed";
        }
        window->close();
        return "";
    }
    HWND control;
    std::string fault = CheckControl(line, topLevel, &control);
    if (!fault.empty()) {
        return fault;
    }
    QWidget* widget = box ? box->buttonFor(line.id) : bridge.WidgetOf(control);
    if (widget == nullptr) {
        return "control " + std::to_string(line.id) + " is not shown";
    }
    WindowView view = DescribeWindow(control);
    switch (line.kind) {
        case LineKind::Click:
            QTest::mouseClick(widget, Qt::LeftButton);
            return "";
        case LineKind::Check:
            if ((view.checked != 0) != line.on) {
                QTest::mouseClick(widget, Qt::LeftButton);
            }
            return "";
        case LineKind::Select: {
            int index = -1;
            for (std::size_t i = 0; i < view.items.size(); ++i) {
                if (StartsWithNoCase(view.items[i], line.text)) {
                    index = static_cast<int>(i);
                    break;
                }
            }
            if (index < 0) {
                return "control " + std::to_string(line.id) + " has no item starting with \"" +
                       line.text + "\"";
            }
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                if (!PickFromCombo(combo, index)) {
                    return "control " + std::to_string(line.id) + " did not open its list";
                }
            } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
                QListWidgetItem* item = list->item(index);
                list->scrollToItem(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(item).center());
            }
            return "";
        }
        case LineKind::Type: {
            auto* edit = qobject_cast<QLineEdit*>(widget);
            if (edit == nullptr) {
                return "control " + std::to_string(line.id) + " refused the input";
            }
            // Click into it, select all of it and type over it; the text goes to core at once,
            // as the person is done typing.
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            TypeText(edit, FromWindows1252(line.text));
            bridge.CommitEdits();
            return "";
        }
        default:
            return "";
    }
}

}  // namespace platform::qt
