// Shows core's windows as widgets and turns a person's actions on them into input:: calls.
// Core's state is the one truth: every notification re-reads the window from core and sets the
// widget to it, with the widget's signals blocked so nothing echoes back.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <unordered_map>

#include "platform/backend.h"

namespace platform::qt {

class WindowBridge final : public QObject {
    Q_OBJECT
  public:
    // `inputPosted` runs after each input:: call, so the backend can end its wait.
    explicit WindowBridge(std::function<void()> inputPosted);
    ~WindowBridge() override;

    void Created(HWND hwnd);
    void Destroyed(HWND hwnd);
    void Refresh(HWND hwnd);  // text, visibility, state, position: all are read again

    QWidget* WidgetOf(HWND hwnd) const;
    HWND HwndOf(const QWidget* widget) const;  // the window a widget shows, or none
    // The widget of the window's top-level window.
    QWidget* TopLevelWidgetOf(HWND hwnd) const;
    // While quiet, Qt's focus moves are not passed to core (the desktop paints, nobody acts).
    void SetQuiet(bool quiet) { quiet_ = quiet; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* MakeWidget(const WindowView& view, QWidget* parent);
    void Connect(QWidget* widget, const WindowView& view);
    void Apply(QWidget* widget, const WindowView& view);
    void ApplyGeometry(QWidget* widget, const WindowView& view);
    void ApplyFocus();
    void OnFocusChanged(QWidget* old, QWidget* now);
    void Posted();

    std::function<void()> inputPosted_;
    std::unordered_map<WORD, QPointer<QWidget>> widgets_;
    bool settingFocus_ = false;
    bool quiet_ = false;
};

}  // namespace platform::qt
