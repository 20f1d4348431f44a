#include "window_picture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

namespace platform::qt {
namespace {

// The client area under a title bar that the style draws, inside a one-pixel frame.
QImage WithDrawnCaption(QWidget* window) {
    QPixmap client = window->grab();
    QStyle* style = window->style();
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.text = window->windowTitle();
    // Qt's own logo is no window's icon: then the program's icon, if it has shown one yet.
    bar.icon = window->testAttribute(Qt::WA_SetWindowIcon) ? window->windowIcon()
                                                           : QGuiApplication::windowIcon();
    bar.titleBarState = Qt::WindowActive;
    bar.state |= QStyle::State_Active;
    bar.titleBarFlags = window->windowFlags();
    int captionHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window);
    const int border = 1;
    QImage image(client.width() + 2 * border, client.height() + captionHeight + 2 * border,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(window->palette().color(QPalette::Dark));
    QPainter painter(&image);
    bar.rect = QRect(border, border, client.width(), captionHeight);
    bar.palette.setColor(QPalette::Highlight, window->palette().color(QPalette::Highlight));
    style->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, window);
    painter.drawPixmap(border, border + captionHeight, client);
    return image;
}

}  // namespace

QImage PictureOf(QWidget* window) {
    if (window == nullptr) {
        return {};
    }
    window = window->window();
    // A window just shown is on the screen only once the desktop has exposed it.
    QElapsedTimer waited;
    waited.start();
    while (window->windowHandle() && !window->windowHandle()->isExposed() &&
           waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    // The desktop's own frame where a window manager draws one.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen") &&
        window->frameGeometry() != window->geometry()) {
        if (QScreen* screen = window->screen()) {
            QRect frame = window->frameGeometry();
            QPixmap shot =
                screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            if (!shot.isNull()) {
                return shot.toImage();
            }
        }
    }
    return WithDrawnCaption(window);
}

}  // namespace platform::qt
