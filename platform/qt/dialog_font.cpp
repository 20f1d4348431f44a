#include "dialog_font.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace platform::qt {

QFont DialogFont(const std::string&, int pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

POINT BaseUnits(const QFont& font) {
    QFontMetrics metrics(font);
    int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounded to the nearest pixel, as the dialog manager of the original platform does.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

}  // namespace platform::qt
