// Shows core's windows as native windows and controls, and turns what a person does on them into
// input:: calls. Core's state is the one truth: every notification re-reads the window from core
// and sets the native window to it, with the native notifications ignored meanwhile so nothing
// echoes back.
//
// As with any real-window backend, two things reach core a moment later rather than at once:
// - Typing: an edit's text goes to core (input::Type) when the person is done with it: when the
//   focus leaves the edit, or a key the dialog manager handles is pressed.
// - The focus: a click moves the system's focus; core's follows once core has handled the input
//   before it (SyncFocus, called with the queue empty).
//
// The keys the dialog manager handles (Tab, Enter, Escape, the arrows on buttons, mnemonics,
// the digit keys outside edits) never reach the native controls: PreTranslate hands them to core,
// whose focus the native windows then show.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "native_api.h"
#include "platform/backend.h"

namespace platform::win32 {

class NativeWindows {
  public:
    // `inputPosted` runs after each input:: call, so the backend can end its wait.
    explicit NativeWindows(std::function<void()> inputPosted);
    ~NativeWindows();
    NativeWindows(const NativeWindows&) = delete;
    NativeWindows& operator=(const NativeWindows&) = delete;

    void Created(HWND hwnd);
    void Destroyed(HWND hwnd);
    void Refresh(HWND hwnd);  // text, visibility, state, position: all are read again
    // While one of the system's modal dialogs (Save As, Print) is open, it has disabled its owner
    // and holds the activation: refreshing core's windows must neither enable them again nor
    // bring them to the front.
    class SystemDialog {
      public:
        explicit SystemDialog(NativeWindows& windows) : windows_(windows) {
            ++windows_.systemDialogs_;
        }
        ~SystemDialog() { --windows_.systemDialogs_; }
        SystemDialog(const SystemDialog&) = delete;
        SystemDialog& operator=(const SystemDialog&) = delete;

      private:
        NativeWindows& windows_;
    };
    // Paints the window and its children at once, without dispatching input: the program is
    // busy and will not return to the message loop soon.
    void PaintNow(HWND hwnd);

    ::HWND NativeOf(HWND hwnd) const;
    HWND CoreOf(::HWND native) const;  // the core window a native one shows, or none
    ::HWND TopLevelNativeOf(HWND hwnd) const;
    bool AnyShown() const;
    // Grows a message box whose text needs more room in the system's font than core's layout
    // (which counts average characters) gave it, so that no text is cut off: taller for more
    // lines at the width core chose, wider only for a word longer than that.
    void FitMessageBox(HWND box);

    // A queued message before it is dispatched: true when it was a key the dialog manager
    // handles and has gone to core instead.
    bool PreTranslate(const ::MSG& message);
    // Gives core what the person typed into edits and has not yet been handed over.
    void CommitEdits();
    // Brings core's and the system's focus together: the person's move when there was one, else
    // core's. True when core's focus was changed.
    bool SyncFocus();

    // The window procedure of the top-level windows calls it.
    ::LRESULT TopLevelMessage(::HWND native, ::UINT message, ::WPARAM wParam, ::LPARAM lParam);

  private:
    int systemDialogs_ = 0;  // system dialogs open now
    struct Shown {
        ::HWND native = nullptr;
        std::vector<std::string> items;  // lists and combo boxes: what is shown, as core's bytes
        bool typed = false;              // edits: the person typed, core has yet to hear it
        bool dropped = false;            // combo boxes: the list is open
        RECT placed{};                   // core's rectangle last applied
    };

    ::HWND MakeNative(const WindowView& view, ::HWND parent);
    void Apply(Shown& shown, const WindowView& view);
    void ApplyGeometry(Shown& shown, const WindowView& view);
    void ApplyItems(Shown& shown, const WindowView& view);
    void ApplyFocus();
    void Commit(HWND edit, Shown& shown);
    void Notified(HWND control, int code);
    void Posted();
    Shown* Find(HWND hwnd);
    ::HFONT FontFor(const WindowView& view);
    void AddMessageBoxIcon(::HWND box, const WindowView& view);
    void Stack(::HWND native, ::HWND parent, bool frame);

    std::function<void()> inputPosted_;
    std::unordered_map<WORD, Shown> shown_;
    std::unordered_map<::HWND, WORD> cores_;
    std::unordered_map<std::string, ::HFONT> fonts_;
    std::unordered_map<::HWND, ::HWND> lastSolid_;  // a parent's last control that is no frame
    int applying_ = 0;  // > 0 while core's state is being shown: native notifications are echoes
    HWND personFocus_;  // where a person moved the focus, until core follows
};

}  // namespace platform::win32
