// Shows core's windows as widgets and turns a person's actions on them into input:: calls.
// Core's state is the one truth: every notification re-reads the window from core and sets the
// widget to it, with the widget's signals blocked so nothing echoes back.
//
// Two things a person does are handed to core a moment later rather than at once:
// - Typing: an edit's new text goes to core (input::Type) when the person is done with it, that
//   is when the focus leaves the edit or Enter or Escape is pressed, so that core sees the text
//   typed once, as a scenario's `type` gives it.
// - The focus: a click, Tab or a mnemonic moves Qt's focus; core's focus follows when core has
//   handled the input before it (SyncFocus, called with the queue empty).
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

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

    // Gives core what the person typed into edits and has not yet been handed over.
    void CommitEdits();
    // Brings core's and Qt's focus together: the person's move when there was one, else core's.
    // True when core's focus was changed (its window procedures may have posted messages).
    bool SyncFocus();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* MakeWidget(const WindowView& view, QWidget* parent);
    void Connect(QWidget* widget, const WindowView& view);
    void Apply(QWidget* widget, const WindowView& view);
    template <typename Remove, typename Insert>
    void FollowItems(const WindowView& view, Remove remove, Insert insert);
    void ApplyGeometry(QWidget* widget, const WindowView& view);
    void ApplyFocus();
    void ApplyDefaultButton(HWND dialog);
    void ApplySelection(QWidget* widget, const WindowView& view, bool focusArrived = false);
    void Commit(QWidget* edit);
    void MarkTyped(QWidget* edit);  // the person typed into it
    void DropTyped(QWidget* edit);  // core's text replaces what was typed
    void Posted();

    std::function<void()> inputPosted_;
    std::unordered_map<WORD, QPointer<QWidget>> widgets_;
    // The items each list or combo box widget shows, as core's bytes, at core's revision.
    struct ShownItems {
        std::uint32_t revision = 0;
        std::vector<std::string> items;
    };
    std::unordered_map<WORD, ShownItems> shownItems_;
    // Core's rectangle each widget was last placed at (looked up on every change of a window).
    std::unordered_map<WORD, QRect> placed_;
    bool settingFocus_ = false;
    bool quiet_ = false;
    HWND personFocus_;  // where a person moved Qt's focus, until core follows
};

}  // namespace platform::qt
