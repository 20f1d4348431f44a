#include "real_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>

#include "message_box_window.h"
#include "qt_text.h"
#include "real_events.h"
#include "scenario/input_lines.h"
#include "scenario/window_events.h"
#include "window_bridge.h"

namespace platform::qt {
namespace {

using scenario::KeyName;
using scenario::LineKind;
using scenario::ScenarioLine;

// Opens the list, moves to the item with the arrow keys and takes it with Enter, as a person
// picks from a drop-down list. (A click into the list just opened would count as the end of the
// click that opened it.)
bool PickFromCombo(QComboBox* combo, int index) {
    SendClick(combo);
    QAbstractItemView* view = combo->view();
    if (view == nullptr || !view->isVisible()) {
        return false;
    }
    SendKey(view, Qt::Key_Home, {});
    for (int i = 0; i < index; ++i) {
        SendKey(view, Qt::Key_Down, {});
    }
    SendKey(view, Qt::Key_Return, QStringLiteral("\r"));
    if (view->isVisible()) {
        combo->hidePopup();
    }
    return true;
}

// The key of a `key` line, with the text it types.
void SendKeyLine(QWidget* target, const ScenarioLine& line) {
    switch (line.key) {
        case KeyName::Enter:
            SendKey(target, Qt::Key_Return, QStringLiteral("\r"));
            return;
        case KeyName::Escape:
            SendKey(target, Qt::Key_Escape, QStringLiteral("\x1b"));
            return;
        case KeyName::Tab:
            SendKey(target, Qt::Key_Tab, QStringLiteral("\t"));
            return;
        case KeyName::Backspace:
            SendKey(target, Qt::Key_Backspace, QStringLiteral("\b"));
            return;
        case KeyName::Character:
            SendCharacter(target, QChar(line.text.empty() ? '0' : line.text[0]));
            return;
    }
}

}  // namespace

void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        SendCharacter(widget, c);
    }
}

void ClickButton(QAbstractButton* button) {
    SendClick(button);
}

std::string GiveRealInput(const ScenarioLine& line, HWND topLevel, HWND control,
                          WindowBridge& bridge, MessageBoxWindow* box) {
    QWidget* window = box ? box : bridge.WidgetOf(topLevel);
    if (window == nullptr) {
        return "the active window \"" + scenario::WindowName(topLevel) + "\" is not shown";
    }
    if (line.kind == LineKind::Key) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        if (!box && !GetFocus() && !GetActiveWindow()) {
            return scenario::NoFocusFault();
        }
        SendKeyLine(target, line);
        return "";
    }
    if (line.kind == LineKind::Close) {
        if (!scenario::TakesInput(topLevel)) {
            return scenario::CannotCloseFault(topLevel);
        }
        window->close();
        return "";
    }
    QWidget* widget = box ? box->buttonFor(line.id) : bridge.WidgetOf(control);
    if (widget == nullptr) {
        return "control " + std::to_string(line.id) + " is not shown";
    }
    WindowView view = DescribeWindow(control);
    switch (line.kind) {
        case LineKind::Click:
            SendClick(widget);
            return "";
        case LineKind::Check:
            if ((view.checked != 0) != line.on) {
                SendClick(widget);
            }
            return "";
        case LineKind::Select: {
            int index = scenario::FirstItemStarting(view.items, line.text);
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                if (!PickFromCombo(combo, index)) {
                    return "control " + std::to_string(line.id) + " did not open its list";
                }
            } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
                QListWidgetItem* item = list->item(index);
                list->scrollToItem(item);
                SendClick(list->viewport(), list->visualItemRect(item).center());
            }
            return "";
        }
        case LineKind::Type: {
            auto* edit = qobject_cast<QLineEdit*>(widget);
            if (edit == nullptr) {
                return scenario::RefusedFault(line);
            }
            // Click into it, select all of it and type over it; the text goes to core at once,
            // as the person is done typing.
            SendClick(edit);
            edit->selectAll();
            if (line.text.empty()) {
                // Typing nothing over it: the selection is deleted.
                SendKey(edit, Qt::Key_Backspace, QStringLiteral("\b"));
            }
            TypeText(edit, FromWindows1252(line.text));
            bridge.CommitEdits();
            return "";
        }
        default:
            return "";
    }
}

}  // namespace platform::qt
