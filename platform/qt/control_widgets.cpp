/*
 * Draws static frames, reports close requests and sets the stacking and ownership of top-level
 * windows. A close event is refused before the callback runs, so the widget stays open unless the
 * callback's side takes it down.
 */
#include "control_widgets.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QWindow>

#include "platform/win.h"

namespace platform::qt {

FrameControl::FrameControl(DWORD style, QWidget* parent) : QWidget(parent), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrameControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect r = rect();
    // The low five bits select the kind, so flags above them do not matter: 0x87 (SS_NOPREFIX with
    // SS_BLACKFRAME) gives 7.
    switch (style_ & 0x1F) {
        case SS_BLACKRECT:
            painter.fillRect(r, palette().color(QPalette::WindowText));
            break;
        case SS_WHITEFRAME:
            painter.setPen(palette().color(QPalette::Light));
            // A one-pixel outline reaches one pixel past the given width and height; without the
            // -1 the right and bottom edges would be clipped.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        default:  // SS_BLACKFRAME and the like
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            break;
    }
}

TopLevelWindow::TopLevelWindow(HWND hwnd, std::function<void(HWND)> onClose)
    : QWidget(nullptr), hwnd_(hwnd), onClose_(std::move(onClose)) {}

void TopLevelWindow::closeEvent(QCloseEvent* event) {
    // Core decides whether the window goes; it destroys it through its own procedure.
    event->ignore();
    if (onClose_) {
        onClose_(hwnd_);
    }
}

void BringToFront(QWidget* window) {
    // The offscreen platform has no stacking order to change.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        window->raise();
    }
    window->activateWindow();
}

void SetOwner(QWidget* window, QWidget* owner) {
    if (owner == nullptr || !owner->isVisible()) {
        return;
    }
    // winId() forces the native window into being; until then windowHandle() can be null.
    window->winId();
    owner->winId();
    if (window->windowHandle() && owner->windowHandle()) {
        window->windowHandle()->setTransientParent(owner->windowHandle());
    }
}

}  // namespace platform::qt
