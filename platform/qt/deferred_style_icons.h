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

// An icon whose images are made by `make` the first time they are drawn or measured; from then
// on it is that icon. Until then it is not null (the toolkit's caches of standard icons test
// them first).
QIcon DeferredIcon(std::function<QIcon()> make);

// The application's style with a file dialog's standard icons deferred; everything else is the
// style's own.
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
