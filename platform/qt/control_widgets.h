// The widgets that show core's windows. None keeps state of its own: a person's action becomes
// an input:: call, and core's notification sets what the widget shows.
#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>
#include <functional>

#include "platform/types.h"

namespace platform::qt {

// Check boxes and radio buttons that do not toggle themselves when clicked: core decides.
class CheckControl final : public QCheckBox {
    Q_OBJECT
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {}
};

class RadioControl final : public QRadioButton {
    Q_OBJECT
  public:
    using QRadioButton::QRadioButton;

  protected:
    void nextCheckState() override {}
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

}  // namespace platform::qt
