// Real mouse and key events, delivered to a widget the way the application delivers a person's
// input: a press and a release, shortcuts first, keys the widget leaves propagate to its parents,
// and a click gives the focus as the widget's focus policy says.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>

class QWidget;

namespace platform::qt {

// A left click at `pos` (the widget's coordinates; the middle when omitted).
void SendClick(QWidget* widget, std::optional<QPoint> pos = std::nullopt);
// A key press and release of `key` (a Qt::Key), with the text it types ("" for none).
void SendKey(QWidget* widget, int key, const QString& text);
// A key press and release for the character `c`, as typed: its key when it has one on the
// keyboard, else the character alone as an input method gives it.
void SendCharacter(QWidget* widget, QChar c);

}  // namespace platform::qt
