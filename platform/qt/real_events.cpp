#include "real_events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform::qt {
namespace {

// The widget's focus policy (and its focus proxy's) allows a click to give it the focus.
bool TakesClickFocus(QWidget* widget) {
    QWidget* proxy = widget;
    while (proxy->focusProxy() != nullptr) {
        proxy = proxy->focusProxy();
    }
    return (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
           (proxy->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
}

// What the application does for a person's mouse press: the first widget from the one clicked
// outwards that takes focus on a click gets it, unless one on the way has it already.
void GiveClickFocus(QWidget* widget, QPoint pos) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->isEnabled() && w->rect().contains(pos) && TakesClickFocus(w)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow()) {
            return;
        }
        QWidget* shown = w->focusProxy() != nullptr ? w->focusProxy() : w;
        if (shown->hasFocus()) {
            return;
        }
        pos += w->pos();
    }
}

}  // namespace

void SendClick(QWidget* widget, std::optional<QPoint> at) {
    const QPoint pos = at.value_or(widget->rect().center());
    const QPointF global = widget->mapToGlobal(QPointF(pos));
    QPointer<QWidget> target = widget;
    GiveClickFocus(widget, pos);
    if (!target) {
        return;
    }
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // The press may have closed or deleted it (a popup, a dialog).
    if (!target) {
        return;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void SendKey(QWidget* widget, int key, const QString& text) {
    QPointer<QWidget> target = widget;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (!target) {
        return;
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void SendCharacter(QWidget* widget, QChar c) {
    const char16_t code = c.unicode();
    if (code >= 0x20 && code < 0x7F) {
        // Printable ASCII: the key's code is the character's, letters by their capital.
        const int key = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
        SendKey(widget, key, QString(c));
    } else {
        SendKey(widget, Qt::Key_unknown, QString(c));
    }
}

}  // namespace platform::qt
