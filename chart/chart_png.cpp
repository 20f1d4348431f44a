// The PNG painter: the module tallimo-chart.so, which chart_png_loader.cpp loads when a picture
// is first asked for, so that the programs load Qt only when they paint one.
#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "chart.h"

namespace {

// Text needs an application of Qt's GUI module; a program without one (the command line) gets
// one on the offscreen platform, which needs no display.
void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Its notes (a runtime directory it would like, fonts it looked for) are no business of a
    // command's output; warnings of the painting itself still are.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        }
    });
    static int argc = 1;
    static char name[] = "tallimo";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application =
        std::make_unique<QGuiApplication>(argc, argv);
}

QColor QtColor(const Color& color) {
    return QColor(color.r, color.g, color.b);
}

void Paint(QPainter& painter, const Shape& shape) {
    QPen pen(QtColor(shape.stroke));
    pen.setWidthF(shape.strokeWidth);
    // Nothing is scaled, so a cosmetic pen looks the same, and Qt strokes a long polyline with
    // it in a fraction of the time of a geometric one.
    pen.setCosmetic(true);
    if (shape.dashed) {
        pen.setDashPattern({6 / shape.strokeWidth, 4 / shape.strokeWidth});
    }
    const bool filled =
        shape.filled && (shape.kind == ShapeKind::Rect || shape.kind == ShapeKind::Circle);
    painter.setPen(filled ? Qt::NoPen : pen);
    painter.setBrush(filled ? QBrush(QtColor(shape.fill)) : Qt::NoBrush);
    const QPointF at =
        shape.points.empty() ? QPointF() : QPointF(shape.points[0].x, shape.points[0].y);
    switch (shape.kind) {
        case ShapeKind::Rect:
            painter.drawRect(QRectF(at, QSizeF(shape.width, shape.height)));
            break;
        case ShapeKind::Circle:
            painter.drawEllipse(at, shape.radius, shape.radius);
            break;
        case ShapeKind::Line:
            painter.drawLine(at, QPointF(shape.points[1].x, shape.points[1].y));
            break;
        case ShapeKind::Polyline: {
            // A line of more points than there are pixels across is a dense scribble: smoothing
            // and width would only make it slow (Qt draws thin unsmoothed lines directly).
            if (shape.points.size() >= static_cast<std::size_t>(painter.device()->width())) {
                painter.setRenderHint(QPainter::Antialiasing, false);
                pen.setWidth(1);
                painter.setPen(pen);
            }
            QPolygonF line;
            for (const Point& point : shape.points) {
                line << QPointF(point.x, point.y);
            }
            painter.drawPolyline(line);
            painter.setRenderHint(QPainter::Antialiasing);
            break;
        }
        case ShapeKind::Text: {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(static_cast<int>(shape.fontSize));
            font.setBold(shape.bold);
            painter.setFont(font);
            painter.setPen(QtColor(shape.fill));
            const QString text =
                QString::fromUtf8(shape.text.data(), static_cast<qsizetype>(shape.text.size()));
            const double width = QFontMetricsF(font).horizontalAdvance(text);
            double x = at.x();
            if (shape.anchor == Anchor::Middle) {
                x -= width / 2;
            } else if (shape.anchor == Anchor::End) {
                x -= width;
            }
            painter.drawText(QPointF(x, at.y()), text);
            break;
        }
    }
}

std::string PaintPng(const Drawing& drawing) {
    EnsureGuiApplication();
    QImage image(drawing.width, drawing.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return "";
    }
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (const Shape& shape : drawing.shapes) {
            Paint(painter, shape);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return "";
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

// The module's one entry: false when the image cannot be made.
extern "C" __attribute__((visibility("default"))) bool TallimoPaintPng(const Drawing* drawing,
                                                                       std::string* png) {
    *png = PaintPng(*drawing);
    return !png->empty();
}
