// The style's standard icons (a file dialog's folders, files, drives and tool buttons) read their
// images when first drawn or measured, not when asked for. The toolkit's styles decode every size
// of every such icon at once (three PNG images each), and a file dialog asks for about fifteen of
// them while it is made: more than the rest of the dialog costs, and wasted when the dialog closes
// before it is drawn, as in a scripted run.
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <functional>
#include <unordered_map>

namespace platform::qt {

// An icon whose images are made by `make` the first time anything about them is asked (drawn,
// measured, tested for null); from then on it is that icon.
QIcon DeferredIcon(std::function<QIcon()> make);

// The application's style with its standard icons deferred; everything else is the style's own.
class DeferredIconsStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

  private:
    QIcon Deferred(StandardPixmap which, const QWidget* widget) const;

    mutable std::unordered_map<int, QIcon> shared_;  // the icons asked for without a widget
};

// Puts the application's style behind DeferredIconsStyle (once; the style's look is unchanged).
void DeferStyleIcons();

}  // namespace platform::qt
