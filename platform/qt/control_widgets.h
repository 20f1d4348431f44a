// The widgets that show core's windows. None keeps state of its own: a person's action becomes
// an input:: call, and core's notification sets what the widget shows.
#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>
#include <functional>

#include "platform/types.h"

namespace platform::qt {

// Check boxes and radio buttons that do not toggle themselves when clicked: core decides. As
// on the original platform, a click anywhere in the control's rectangle counts.
class CheckControl final : public QCheckBox {
    Q_OBJECT
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class RadioControl final : public QRadioButton {
    Q_OBJECT
  public:
    using QRadioButton::QRadioButton;

  protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// SS_BLACKFRAME, SS_WHITEFRAME and SS_BLACKRECT statics.
class FrameControl final : public QWidget {
    Q_OBJECT
  public:
    FrameControl(DWORD style, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DWORD style_;
};

// A top-level window of the program. Its close button is the system menu's Close.
class TopLevelWindow final : public QWidget {
    Q_OBJECT
  public:
    TopLevelWindow(HWND hwnd, std::function<void(HWND)> onClose);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    HWND hwnd_;
    std::function<void(HWND)> onClose_;
};

// Raises and activates a top-level window (raising where the platform can).
void BringToFront(QWidget* window);

// Tells the desktop that `window` belongs to `owner` (kept above it, grouped with it). No Qt
// parent: a disabled owner must not disable the windows it owns, as Qt would its children.
void SetOwner(QWidget* window, QWidget* owner);

}  // namespace platform::qt
