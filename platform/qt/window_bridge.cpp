/*
 * Mirrors core's windows as Qt widgets, leaving out message boxes and whatever lies inside them.
 * Created makes a widget, records it under its handle, connects it and applies core's state;
 * Refresh repeats that last step with a fresh view, and Destroyed drops the records before the
 * widget goes. In the other direction a click or choice becomes an input:: call, then Posted, then
 * Refresh, so the widget ends up showing what core made of it. A parent has to be created before
 * its children, because a child whose parent has no widget is skipped.
 */
#include "window_bridge.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "control_widgets.h"
#include "dialog_font.h"
#include "qt_text.h"

namespace platform::qt {
namespace {

const char* const kHwndProperty = "tallimoHwnd";

// An unknown handle, missing PNG data or data that does not decode all end in a null icon, never
// in an error.
QIcon IconOf(HICON icon) {
    const IconResource* resource = FindIconResource(icon);
    if (resource == nullptr || resource->png == nullptr) {
        return {};
    }
    QPixmap pixmap;
    pixmap.loadFromData(resource->png, static_cast<uint>(resource->size), "PNG");
    return QIcon(pixmap);
}

Qt::WindowFlags TopLevelFlags(DWORD style) {
    Qt::WindowFlags flags = (style & WS_POPUP) ? Qt::Dialog : Qt::Window;
    // Turns off Qt's default decorations, so that the window gets just the ones added below.
    flags |= Qt::CustomizeWindowHint;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. A plain nonzero test would give a title
    // bar to a window that has only a border.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (style & WS_MAXIMIZEBOX) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    return flags;
}

Qt::Alignment StaticAlignment(DWORD style) {
    // The low two bits are enough to tell these apart: SS_CENTER is 1, SS_RIGHT is 2, and 0 or 3
    // falls to the left.
    switch (style & 0x3) {
        case SS_CENTER:
            return Qt::AlignHCenter | Qt::AlignTop;
        case SS_RIGHT:
            return Qt::AlignRight | Qt::AlignTop;
        default:
            return Qt::AlignLeft | Qt::AlignTop;
    }
}

bool HasMnemonic(const WindowView& view) {
    return (view.style & SS_NOPREFIX) == 0 && SplitMnemonic(view.text).underline >= 0;
}

// Brings a list's items from `shown` to `items` by replacing only the run that differs between
// them, so adding an item costs one insertion (not a refill of the widget) and a person's scroll
// position survives refreshes. `remove(first, count)` and `insert(at, texts)` change the widget.
template <typename Remove, typename Insert>
void SyncItems(std::vector<std::string>& shown, const std::vector<std::string>& items,
               Remove remove, Insert insert) {
    // From a, x, c to a, y, z, c: head is 1 and tail is 1, so one item is removed at 1 and y, z
    // are inserted there.
    std::size_t head = 0;
    while (head < shown.size() && head < items.size() && shown[head] == items[head]) {
        ++head;
    }
    // Leaving out the head keeps an item from being matched twice. From a to a, a the head is 1
    // and the tail must stay 0; a tail of 1 would make `removed` wrap below zero.
    std::size_t tail = 0;
    while (tail < shown.size() - head && tail < items.size() - head &&
           shown[shown.size() - 1 - tail] == items[items.size() - 1 - tail]) {
        ++tail;
    }
    const std::size_t removed = shown.size() - head - tail;
    if (removed > 0) {
        remove(static_cast<int>(head), static_cast<int>(removed));
    }
    if (items.size() - tail > head) {
        QStringList texts;
        for (std::size_t i = head; i < items.size() - tail; ++i) {
            texts.append(FromWindows1252(items[i]));
        }
        insert(static_cast<int>(head), texts);
    }
    // Only the run that differed changes here too: a long list is not copied once per item.
    shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(head),
                shown.begin() + static_cast<std::ptrdiff_t>(head + removed));
    shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(head),
                 items.begin() + static_cast<std::ptrdiff_t>(head),
                 items.end() - static_cast<std::ptrdiff_t>(tail));
}

}  // namespace

WindowBridge::WindowBridge(std::function<void()> inputPosted)
    : inputPosted_(std::move(inputPosted)) {
    // The filter sees the events of every object in the application's main thread, so the
    // QApplication has to exist before the bridge and outlive it.
    qApp->installEventFilter(this);
}

WindowBridge::~WindowBridge() {
    qApp->removeEventFilter(this);
    // Child widgets are deleted by Qt with their parent, and their QPointers in the map turn null
    // then, so the order of the map does not matter.
    for (auto& [value, widget] : widgets_) {
        if (widget && widget->isWindow()) {
            delete widget.data();
        }
    }
}

QWidget* WindowBridge::WidgetOf(HWND hwnd) const {
    auto it = widgets_.find(hwnd.value);
    return it == widgets_.end() ? nullptr : it->second.data();
}

HWND WindowBridge::HwndOf(const QWidget* widget) const {
    if (widget == nullptr) {
        return {};
    }
    QVariant value = widget->property(kHwndProperty);
    if (!value.isValid()) {
        return {};
    }
    HWND hwnd{static_cast<WORD>(value.toUInt())};
    // The property alone is not enough: the map must lead back to this very widget, or the answer
    // is no window, as when the handle's value now stands for another widget.
    return WidgetOf(hwnd) == widget ? hwnd : HWND{};
}

QWidget* WindowBridge::TopLevelWidgetOf(HWND hwnd) const {
    QWidget* widget = WidgetOf(hwnd);
    return widget ? widget->window() : nullptr;
}

void WindowBridge::Posted() {
    if (inputPosted_) {
        inputPosted_();
    }
}

void WindowBridge::Created(HWND hwnd) {
    WindowView view = DescribeWindow(hwnd);
    if (view.templateName == "#messagebox" || view.messageBox) {
        return;  // shown as a real message box when it opens
    }
    QWidget* parent = nullptr;
    if (view.parent) {
        parent = WidgetOf(view.parent);
        if (parent == nullptr) {
            return;  // inside a window we do not show (a message box)
        }
    }
    QWidget* widget = MakeWidget(view, parent);
    widget->setProperty(kHwndProperty, hwnd.value);
    widgets_[hwnd.value] = widget;
    // A rectangle left from an earlier window with the same handle value could equal the new one,
    // and ApplyGeometry would then never place this widget.
    placed_.erase(hwnd.value);
    // Qt hands this font down to child widgets, and ApplyGeometry measures with it for combo boxes
    // and wrapped statics, so it is set before they are made.
    if (view.dialogTemplate != nullptr) {
        widget->setFont(DialogFont(view.dialogTemplate->fontName, view.dialogTemplate->pointSize));
    }
    Connect(widget, view);

    // A static's mnemonic moves the focus to the control after it, as the dialog manager does.
    if (parent != nullptr && (view.style & WS_TABSTOP)) {
        // Walks back over the nearest labels and stops at the first sibling that is none. With a
        // label, an edit, a second label and this control, only the second label is considered:
        // the older edit ends the walk.
        std::vector<HWND> siblings = ChildWindows(view.parent);
        for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
            if (*it == hwnd) {
                continue;
            }
            auto* label = qobject_cast<QLabel*>(WidgetOf(*it));
            if (label == nullptr) {
                break;
            }
            if (label->buddy() == nullptr && HasMnemonic(DescribeWindow(*it))) {
                label->setBuddy(widget);
                // While it had no buddy, the label was given MnemonicDisplayText's version. QLabel
                // treats & as a mnemonic only with a buddy, so the raw text goes in now.
                label->setText(FromWindows1252(DescribeWindow(*it).text));
            }
        }
    }
    Apply(widget, view);
}

QWidget* WindowBridge::MakeWidget(const WindowView& view, QWidget* parent) {
    if (!view.kind) {
        if (parent == nullptr) {
            // The callback only asks core to close the window; the widget changes when core
            // reports back through Refresh or Destroyed.
            auto* window = new TopLevelWindow(view.hwnd, [this](HWND h) {
                input::Close(h);
                Posted();
            });
            window->setWindowFlags(TopLevelFlags(view.style));
            // The focus is always shown, as on the original platform, not only after a key.
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            // The bridge deletes its widgets itself, in Destroyed or its destructor, so a close
            // must not do it too.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->setProperty("tallimoWindow", true);
            if (QWidget* owner = WidgetOf(view.owner)) {
                SetOwner(window, owner->window());
            }
            return window;
        }
        auto* child = new QWidget(parent);
        child->setAutoFillBackground(false);
        return child;
    }
    switch (*view.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* button = new QPushButton(parent);
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::RadioButton: {
            auto* radio = new RadioControl(parent);
            // Qt would treat all radio buttons under one parent as one group, so two groups in a
            // dialog would clear each other. It would also ignore setChecked(false) on the checked
            // one, which Apply relies on.
            radio->setAutoExclusive(false);
            return radio;
        }
        case ControlKind::CheckBox:
            return new CheckControl(parent);
        case ControlKind::GroupBox: {
            auto* group = new QGroupBox(parent);
            // A group's controls may be siblings of the box rather than its children, so the box
            // lies below them and lets the mouse through.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            group->lower();
            return group;
        }
        case ControlKind::Static: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(StaticAlignment(view.style));
            return label;
        }
        case ControlKind::Frame: {
            auto* frame = new FrameControl(view.style, parent);
            frame->lower();
            return frame;
        }
        case ControlKind::Icon:
            return new QLabel(parent);
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(parent);
            edit->setFrame((view.style & WS_BORDER) != 0);
            edit->setAlignment((view.style & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
            return edit;
        }
        case ControlKind::ComboBox:
            return new QComboBox(parent);
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            return list;
        }
    }
    return new QWidget(parent);
}

void WindowBridge::Connect(QWidget* widget, const WindowView& view) {
    // The handlers keep the handle, not the view, which is a snapshot and would be out of date by
    // the time they run.
    HWND hwnd = view.hwnd;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // clicked comes from a click, not from setChecked. Qt has already toggled a check box by
        // then, and the Refresh at the end sets it to core's answer.
        connect(button, &QAbstractButton::clicked, this, [this, hwnd] {
            input::Click(hwnd);
            Posted();
            Refresh(hwnd);
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // textEdited stays silent on setText, so text coming from core is not marked as typed.
        connect(edit, &QLineEdit::textEdited, edit, [this, edit] { MarkTyped(edit); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, [this, hwnd](int index) {
            WindowView now = DescribeWindow(hwnd);
            // The widget's list can lag behind core's, so the index is checked against the items
            // core has now. When it does not fit, the Refresh below still puts core's selection
            // back.
            if (index >= 0 && index < static_cast<int>(now.items.size())) {
                input::SelectPrefix(hwnd, now.items[static_cast<std::size_t>(index)]);
                Posted();
            }
            Refresh(hwnd);
        });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // Unlike activated, this signal also follows setCurrentRow. Without the blocked signals in
        // Apply, core's own selection would come back to it as a person's choice. The row is -1
        // when nothing is current.
        connect(list, &QListWidget::currentRowChanged, this, [this, hwnd](int row) {
            WindowView now = DescribeWindow(hwnd);
            if (row >= 0 && row < static_cast<int>(now.items.size())) {
                input::SelectPrefix(hwnd, now.items[static_cast<std::size_t>(row)]);
                Posted();
            }
            Refresh(hwnd);
        });
    }
}

void WindowBridge::Destroyed(HWND hwnd) {
    auto it = widgets_.find(hwnd.value);
    if (it == widgets_.end()) {
        return;
    }
    // Copied before the erase destroys the map's pointer; it is null if the widget already went
    // with its parent.
    QPointer<QWidget> widget = it->second;
    // With the entry gone, HwndOf answers none for this widget, also during events that hiding it
    // sets off.
    widgets_.erase(it);
    shownItems_.erase(hwnd.value);
    placed_.erase(hwnd.value);
    if (widget) {
        // Later: the widget may be the sender of the signal that led here.
        widget->hide();
        widget->setProperty(kHwndProperty, QVariant());
        widget->deleteLater();
    }
}

void WindowBridge::Refresh(HWND hwnd) {
    QWidget* widget = WidgetOf(hwnd);
    // Handlers refresh after their input:: call, by which time the window may have been destroyed;
    // message boxes have no widget at all.
    if (widget == nullptr) {
        return;
    }
    Apply(widget, DescribeWindow(hwnd, false));  // a list's items follow by their changes
}

void WindowBridge::ApplyGeometry(QWidget* widget, const WindowView& view) {
    const RECT& r = view.rect;
    // Only when core's rectangle changed: a window a person has dragged stays where it is
    // until the program moves it.
    QRect placed(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    // A first lookup creates a null QRect, whose right and bottom are -1. Even an all-zero
    // rectangle differs from it, so a new widget does get placed.
    QRect& applied = placed_[view.hwnd.value];
    if (applied == placed) {
        return;
    }
    applied = placed;
    // Taken from r, since QRect counts its right edge in: from 10 to 110 its width() would be 101,
    // not 100.
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    if (widget->isWindow()) {
        // Qt's move counts the window frame but its sizes do not, so the position comes from the
        // window rectangle and the size from the client rectangle.
        RECT client;
        GetClientRect(view.hwnd, &client);
        width = client.right - client.left;
        height = client.bottom - client.top;
        widget->move(r.left, r.top);
        if (view.style & WS_THICKFRAME) {
            widget->resize(width, height);
        } else {
            widget->setFixedSize(width, height);
        }
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The template's height includes the dropped-down list.
        int closed = qMin(height, combo->sizeHint().height());
        // At least 1, as it divides next. A height of 120 with 24 closed and 16 an item shows 6
        // items; a template without room for a list still gets 4.
        int itemHeight = qMax(1, combo->fontMetrics().height());
        combo->setMaxVisibleItems(qMax(4, (height - closed) / itemHeight));
        widget->setGeometry(r.left, r.top, width, closed);
        return;
    }
    widget->setGeometry(r.left, r.top, width, height);
    // Wraps only where two lines fit: with a 16-pixel font a height of 32 wraps and 31 does not.
    // Icons are labels too, hence the test of the kind.
    if (auto* label = qobject_cast<QLabel*>(widget); label && view.kind == ControlKind::Static) {
        label->setWordWrap(height >= 2 * label->fontMetrics().height());
    }
}

// The items a list widget shows follow core's: by the one change core made since the revision
// shown, as it is made item by item; else by comparing all of them.
template <typename Remove, typename Insert>
void WindowBridge::FollowItems(const WindowView& view, Remove remove, Insert insert) {
    ShownItems& shown = shownItems_[view.hwnd.value];
    if (view.itemsRevision == shown.revision) {
        return;
    }
    const ItemsChange& change = view.lastItemsChange;
    const int count = static_cast<int>(shown.items.size());
    // Core keeps only its latest change. From revision 5 to 6 that change is the whole difference;
    // from 5 to 8 two others are unknown, so all items are compared. An insertion may be at the
    // end (index equal to count), a deletion may not.
    if (view.itemsRevision == shown.revision + 1 && change.kind == ItemsChange::Kind::Inserted &&
        change.index >= 0 && change.index <= count) {
        std::string item = ListItemText(view.hwnd, change.index);
        insert(change.index, QStringList{FromWindows1252(item)});
        shown.items.insert(shown.items.begin() + change.index, std::move(item));
    } else if (view.itemsRevision == shown.revision + 1 &&
               change.kind == ItemsChange::Kind::Deleted && change.index >= 0 &&
               change.index < count) {
        remove(change.index, 1);
        shown.items.erase(shown.items.begin() + change.index);
    } else {
        // Asks core again for the full list, because the view Refresh passes was made to leave the
        // items to this method.
        SyncItems(shown.items, DescribeWindow(view.hwnd).items, remove, insert);
    }
    shown.revision = view.itemsRevision;
}

void WindowBridge::Apply(QWidget* widget, const WindowView& view) {
    // Comes first because an icon's pixmap is sized further down by its label's size.
    ApplyGeometry(widget, view);
    QString text = FromWindows1252(view.text);
    {
        QSignalBlocker blocker(widget);
        if (widget->isWindow()) {
            widget->setWindowTitle(text);
            if (view.icon) {
                QIcon icon = IconOf(view.icon);
                widget->setWindowIcon(icon);
                // The program's icon stands for it on the desktop, also on its message boxes.
                if (QGuiApplication::windowIcon().isNull()) {
                    // The first icon that loads stays; a null one leaves the place open for a
                    // later window.
                    QGuiApplication::setWindowIcon(icon);
                }
            }
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            check->setText(text);
            // Tristate is on only while core reports the third state; left on, a person's click
            // would step through three states. For checked, 2 is partial, 0 is off and other
            // values are on.
            check->setTristate(view.checked == 2);
            check->setCheckState(view.checked == 2   ? Qt::PartiallyChecked
                                 : view.checked != 0 ? Qt::Checked
                                                     : Qt::Unchecked);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A QCheckBox is a QAbstractButton as well, so it has to be tested for before this
            // branch.
            button->setText(text);
            if (view.kind == ControlKind::RadioButton) {
                button->setChecked(view.checked != 0);
            }
            if (qobject_cast<QPushButton*>(widget) != nullptr) {
                ApplyDefaultButton(view.parent);
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // Only when it changes: setting the length drops the selection.
            int limit = view.limit > 0 ? view.limit : 32767;
            // Without a limit from core the value is 32767, QLineEdit's own default, so such an
            // edit is not touched here.
            if (edit->maxLength() != limit) {
                edit->setMaxLength(limit);
            }
            if (edit->text() != text) {
                DropTyped(edit);  // core's text wins
                // setText moves the cursor to the end, so its place is kept, cut to the new
                // length: 8 becomes 5 in a text of five characters.
                int cursor = edit->cursorPosition();
                edit->setText(text);
                edit->setCursorPosition(qMin(cursor, static_cast<int>(text.size())));
            }
            // After the text, because setText drops the selection.
            ApplySelection(edit, view);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // A hidden list takes its items when it is shown: nobody sees them until then, and
            // a program may keep thousands in one (the report dialog's month keys).
            if (view.visible) {
                FollowItems(
                    view,
                    [combo](int first, int count) {
                        // From the last to the first, so the indexes still to be removed do not
                        // shift.
                        for (int i = first + count - 1; i >= first; --i) {
                            combo->removeItem(i);
                        }
                    },
                    [combo](int at, const QStringList& texts) { combo->insertItems(at, texts); });
                // Set after the items, since core's index counts in its current list. While the
                // list is hidden neither is touched, and the stored revision waits for the next
                // visible view.
                combo->setCurrentIndex(view.selection);
            }
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            if (view.visible) {
                FollowItems(
                    view,
                    [list](int first, int count) {
                        for (int i = first + count - 1; i >= first; --i) {
                            // takeItem passes ownership to the caller, so the item must be deleted
                            // here.
                            delete list->takeItem(i);
                        }
                    },
                    [list](int at, const QStringList& texts) { list->insertItems(at, texts); });
                list->setCurrentRow(view.selection);
            }
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (view.kind == ControlKind::Icon) {
                QIcon icon = IconOf(view.icon);
                label->setPixmap(icon.pixmap(label->size()));
            } else if (label->buddy() != nullptr && HasMnemonic(view)) {
                label->setText(text);
            } else if (view.style & SS_NOPREFIX) {
                // Without a buddy QLabel shows & as a plain character, just what SS_NOPREFIX asks
                // for.
                label->setText(text);
            } else {
                label->setText(FromWindows1252(MnemonicDisplayText(view.text)));
            }
        }
    }
    widget->setEnabled(view.enabled);
    if (widget->isWindow()) {
        if (view.visible) {
            if (IsIconic(view.hwnd)) {
                widget->showMinimized();
            } else {
                // show() alone would leave a minimized widget minimized after core has restored
                // the window.
                if (widget->isMinimized()) {
                    widget->showNormal();
                }
                widget->show();
            }
            // Only core's active window is raised, so a refresh of one behind it does not bring
            // that one forward.
            if (GetActiveWindow() == view.hwnd) {
                BringToFront(widget);
            }
        } else {
            widget->hide();
        }
    } else {
        widget->setVisible(view.visible);
    }
    if (view.kind) {
        bool tabStop = (view.style & WS_TABSTOP) != 0;
        switch (*view.kind) {
            case ControlKind::Static:
            case ControlKind::Frame:
            case ControlKind::Icon:
            case ControlKind::GroupBox:
                widget->setFocusPolicy(Qt::NoFocus);
                break;
            default:
                // Both policies accept a click; only StrongFocus also lets Tab stop here, which is
                // what WS_TABSTOP decides.
                widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
                break;
        }
    }
    // Left to the end, when the widget is already enabled and shown: Qt refuses the focus to a
    // disabled widget.
    if (view.focused) {
        ApplyFocus();
        ApplyDefaultButton(view.parent);
    }
}

}  // namespace platform::qt
