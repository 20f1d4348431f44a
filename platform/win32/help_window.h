// The help window on the native windows: the product's help file read into a rich edit (its
// headings, bold runs and links kept), opened at the anchor a context number names, with
// Contents, Back and a Search field (Enter finds the next place, round from the top). Escape
// closes it. The page, the search and the history are desktop/help_page's, shared with the Qt
// backend's rules.
#pragma once

#include <optional>
#include <string>

#include "desktop/help_page.h"
#include "native_api.h"

namespace platform::win32 {

// The bytes of the help file at the host path `path`; nullopt when it cannot be read.
std::optional<std::string> ReadHelpFile(const std::string& path);

class HelpWindow {
  public:
    HelpWindow() = default;
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    // Shows the help file `html` (its bytes), named `path`, at `anchor` ("" for its top). The
    // same file again keeps the history, so Back returns to where the reader was.
    bool Show(const std::string& path, const std::string& html, const std::string& anchor);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    // A queued message before it is dispatched: true when it was one of the window's keys and
    // has been handled.
    bool PreTranslate(::MSG& message);

    ::LRESULT Message(::HWND window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam);

  private:
    bool Create();
    void Layout();
    void FillText();
    std::size_t Place() const;
    void GoTo(std::size_t place, bool remember);
    void FollowLink(std::size_t at);
    void FindNext();

    ::HWND window_ = nullptr;
    ::HWND contents_ = nullptr;
    ::HWND back_ = nullptr;
    ::HWND searchLabel_ = nullptr;
    ::HWND search_ = nullptr;
    ::HWND result_ = nullptr;
    ::HWND text_ = nullptr;
    ::HFONT font_ = nullptr;
    ::HFONT headingFont_ = nullptr;
    std::string path_;
    desktop::HelpPage page_;
    desktop::HelpHistory history_;
};

}  // namespace platform::win32
