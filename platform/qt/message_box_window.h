// A message box of core (template "#messagebox", buttons IDOK ... IDNO as children) shown as a
// real modal box: icon, caption, text, the core's buttons in their order, the default button.
// Pressing a button clicks the core's button; the box goes when core closes it.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <functional>
#include <vector>

#include "platform/backend.h"

namespace platform::qt {

class MessageBoxWindow final : public QDialog {
    Q_OBJECT
  public:
    struct Button {
        HWND hwnd;
        int id = 0;
        QPushButton* widget = nullptr;
    };

    // `onInput` runs after every input posted to core, so the caller can end its wait.
    MessageBoxWindow(HWND box, const MessageBoxInfo& info, QWidget* owner,
                     std::function<void()> onInput);

    HWND box() const { return box_; }
    const std::vector<Button>& buttons() const { return buttons_; }
    // The button of this id, or nullptr.
    QPushButton* buttonFor(int id) const;

  protected:
    void reject() override;  // Escape
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // the close button: the system menu's Close

  private:
    void press(HWND button);

    HWND box_;
    std::vector<Button> buttons_;
    std::function<void()> onInput_;
};

// The width a box needs for its caption to show whole in its title bar.
int CaptionWidth(const QString& caption);

}  // namespace platform::qt
