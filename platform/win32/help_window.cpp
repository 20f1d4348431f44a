/*
 * Keeps one help page in a rich edit and moves the reader about in it. Show makes the window if
 * need be, parses and formats the page when it is new, and ends in GoTo, as do Contents, Back and
 * links within the page. Places are offsets into page_.text, and the same numbers serve as
 * character positions in the control, so the two must stay in step. Keys come through PreTranslate
 * ahead of dispatch, other events through HelpProc and Message. The window handles are set in
 * Create and cleared at WM_NCDESTROY, after which Show can build the window anew.
 */
#include "help_window.h"

// clang-format off
#include <richedit.h>
// clang-format on

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "dialog_font.h"
#include "dos/host_win32.h"
#include "native_icons.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kHelpClass[] = L"TallimoHelp";
constexpr int kContentsId = 101, kBackId = 102, kSearchId = 103, kTextId = 104;
constexpr int kMargin = 8, kButtonWidth = 80, kRowHeight = 24;

::LRESULT CALLBACK HelpProc(::HWND window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    auto* help = reinterpret_cast<HelpWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // The object arrives as the last argument of CreateWindowExW and is stored with the window
    // here, so that later messages find it. Messages sent before this one, such as
    // WM_GETMINMAXINFO, still see null and go to the default procedure.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<::CREATESTRUCTW*>(lParam);
        help = static_cast<HelpWindow*>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<::LONG_PTR>(help));
    }
    if (help != nullptr) {
        return help->Message(window, message, wParam, lParam);
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// The rich edit of the system: version 4.1 (msftedit.dll) where there is one, else 2.0.
const wchar_t* RichEditClass() {
    // Loading the library is what registers its window class, so it must happen before a control
    // of that class is made. The library is left loaded because the control's code lives in it.
    if (::LoadLibraryW(L"msftedit.dll") != nullptr) {
        return L"RICHEDIT50W";
    }
    ::LoadLibraryW(L"riched20.dll");
    return L"RichEdit20W";
}

bool RegisterHelpClass() {
    // A class name can be registered once per process, so success is remembered over all help
    // windows. A failure is not, and the next call tries again.
    static bool registered = false;
    if (!registered) {
        ::WNDCLASSEXW helpClass{};
        helpClass.cbSize = sizeof helpClass;
        helpClass.lpfnWndProc = HelpProc;
        helpClass.hInstance = ::GetModuleHandleW(nullptr);
        helpClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(IDC_ARROW));
        helpClass.hbrBackground = reinterpret_cast<::HBRUSH>(COLOR_BTNFACE + 1);
        helpClass.lpszClassName = kHelpClass;
        registered = ::RegisterClassExW(&helpClass) != 0;
    }
    return registered;
}

// Formatting works on the selection, so each call moves it to `range`; GoTo sets the caret
// afterwards. Only the attributes named in `mask` change, which is why callers without CFM_SIZE
// can pass a height of 0.
void Format(::HWND text, desktop::HelpRange range, ::DWORD mask, ::DWORD effects, int height) {
    ::CHARRANGE selection{static_cast<::LONG>(range.start), static_cast<::LONG>(range.end)};
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<::LPARAM>(&selection));
    ::CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = mask;
    format.dwEffects = effects;
    format.yHeight = height;
    ::SendMessageW(text, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<::LPARAM>(&format));
}

}  // namespace

std::optional<std::string> ReadHelpFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, with no line end translation. Going through a wide
    // path lets names outside the system's ANSI code page open.
    std::ifstream in(std::filesystem::path(dos::Wide(path)), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

HelpWindow::~HelpWindow() {
    // The window goes before the fonts, since its controls still use them until they are
    // destroyed.
    Close();
    for (::HFONT font : {font_, headingFont_}) {
        if (font != nullptr) {
            ::DeleteObject(font);
        }
    }
}

bool HelpWindow::Create() {
    if (window_ != nullptr) {
        return true;
    }
    if (!RegisterHelpClass()) {
        return false;
    }
    const ::HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // window_ is still null while this call runs, though messages already arrive at Message. That
    // is why Message works with the handle it is passed.
    window_ =
        ::CreateWindowExW(WS_EX_CONTROLPARENT, kHelpClass, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                          CW_USEDEFAULT, 600, 520, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        return false;
    }
    // The program's icon: the help is one of its windows, in the taskbar too when it is the
    // program (the help role).
    ::SendMessageW(window_, WM_SETICON, ICON_BIG,
                   reinterpret_cast<::LPARAM>(ProgramIcon(SM_CXICON)));
    ::SendMessageW(window_, WM_SETICON, ICON_SMALL,
                   reinterpret_cast<::LPARAM>(ProgramIcon(SM_CXSMICON)));
    // The fonts outlive the window: closing keeps them and a reopened window uses them again,
    // until the destructor deletes them.
    if (font_ == nullptr) {
        // The page flows into the window, so it needs no face of MS Sans Serif's metrics: Arial,
        // as help pages are set, whose bold headings are bold at every size (Wine's own Tahoma,
        // behind MS Shell Dlg 2, draws its bold at 12 points as the regular face).
        font_ = CreateDialogFont("Arial", 9);
        headingFont_ = CreateDialogFont("Arial", 12);
    }
    // Makes a control at a dummy place and size; Layout gives it the real one once all of them
    // exist. The order of the calls below is also the Tab order.
    auto child = [&](const wchar_t* className, const wchar_t* text, ::DWORD style, int id,
                     ::DWORD exStyle = 0) {
        ::HWND control = ::CreateWindowExW(
            exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window_,
            reinterpret_cast<::HMENU>(static_cast<std::intptr_t>(id)), instance, nullptr);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<::WPARAM>(font_), FALSE);
        return control;
    };
    contents_ = child(L"BUTTON", L"&Contents", WS_TABSTOP | BS_PUSHBUTTON, kContentsId);
    back_ = child(L"BUTTON", L"&Back", WS_TABSTOP | BS_PUSHBUTTON, kBackId);
    searchLabel_ = child(L"STATIC", L"&Search:", SS_RIGHT | SS_CENTERIMAGE, -1);
    search_ = child(L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, kSearchId, WS_EX_CLIENTEDGE);
    result_ = child(L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE, -1);
    text_ = child(RichEditClass(), L"",
                  WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_NOHIDESEL, kTextId,
                  WS_EX_CLIENTEDGE);
    ::SendMessageW(text_, EM_SETEVENTMASK, 0, ENM_LINK);
    ::SendMessageW(text_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(6, 6));
    Layout();
    return true;
}

// Places the controls from left to right, the search field taking the width left over. With a
// client width of 584 the field starts at 8 + 88 + 96 + 54 = 246 and is 584 - 246 - 80 - 16 = 242
// wide, so the result label ends at 576, one margin from the edge.
void HelpWindow::Layout() {
    ::RECT client{};
    ::GetClientRect(window_, &client);
    const int width = client.right - client.left;
    int x = kMargin;
    ::MoveWindow(contents_, x, kMargin, kButtonWidth, kRowHeight, TRUE);
    x += kButtonWidth + kMargin;
    ::MoveWindow(back_, x, kMargin, kButtonWidth, kRowHeight, TRUE);
    x += kButtonWidth + 2 * kMargin;
    ::MoveWindow(searchLabel_, x, kMargin, 50, kRowHeight, TRUE);
    x += 50 + kMargin / 2;
    const int resultWidth = 80;
    // In a narrow window the field stops shrinking at 60 pixels, and the result label may then run
    // past the right edge.
    const int searchWidth = std::max(60, width - x - resultWidth - 2 * kMargin);
    ::MoveWindow(search_, x, kMargin, searchWidth, kRowHeight, TRUE);
    ::MoveWindow(result_, x + searchWidth + kMargin, kMargin, resultWidth, kRowHeight, TRUE);
    const int top = kMargin * 2 + kRowHeight;
    ::MoveWindow(text_, kMargin, top, width - 2 * kMargin,
                 std::max(40, static_cast<int>(client.bottom) - top - kMargin), TRUE);
}

// The page's text with its headings, bold runs and links. Paragraphs end with a single
// carriage return in a rich edit, so the page's positions are the control's.
void HelpWindow::FillText() {
    std::string text = page_.text;
    // One character replaces one character, so the ranges of headings, bold runs and links still
    // fit the text.
    for (char& c : text) {
        if (c == '\n') {
            c = '\r';
        }
    }
    ::SendMessageW(text_, WM_SETREDRAW, FALSE, 0);
    ::SetWindowTextW(text_, dos::Wide(text).c_str());
    for (const desktop::HelpRange& heading : page_.headings) {
        // Character heights are in twips, twenty to a point, so 12 * 20 = 240 is 12 points.
        Format(text_, heading, CFM_BOLD | CFM_SIZE, CFE_BOLD, 12 * 20);
    }
    for (const desktop::HelpRange& bold : page_.bold) {
        Format(text_, bold, CFM_BOLD, CFE_BOLD, 0);
    }
    // Links are marked last. The link effect is what makes the control send EN_LINK, given the
    // ENM_LINK mask set in Create.
    for (const desktop::HelpLink& link : page_.links) {
        Format(text_, link.range, CFM_LINK, CFE_LINK, 0);
    }
    ::SendMessageW(text_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(text_, nullptr, TRUE);
}

bool HelpWindow::Show(const std::string& path, const std::string& html, const std::string& anchor) {
    // Worked out before Create, which sets window_. A closed window counts as fresh even for the
    // same path, since its new rich edit is empty.
    const bool fresh = window_ == nullptr || path != path_;
    if (!Create()) {
        return false;
    }
    if (fresh) {
        path_ = path;
        page_ = desktop::ReadHelpPage(html);
        history_.Clear();
        ::SetWindowTextW(window_, dos::Wide(desktop::HelpWindowTitle(path)).c_str());
        FillText();
    }
    auto found = page_.anchors.find(anchor);
    // An anchor the page does not have leads to the top. A fresh page has no earlier place to
    // remember; on a page already shown, the reader's place goes into the history first.
    GoTo(found != page_.anchors.end() ? found->second : 0, !fresh);
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::SetForegroundWindow(window_);
    ::SetFocus(text_);
    return true;
}

void HelpWindow::Close() {
    if (window_ != nullptr) {
        ::DestroyWindow(window_);  // WM_NCDESTROY forgets it
    }
}

// Where the reader is: the caret, which every move puts at the place shown at the top.
std::size_t HelpWindow::Place() const {
    ::CHARRANGE selection{};
    ::SendMessageW(text_, EM_EXGETSEL, 0, reinterpret_cast<::LPARAM>(&selection));
    return static_cast<std::size_t>(selection.cpMin);
}

// Shows `place` at the top, with the caret there; `remember` leaves the place before it for
// Back.
void HelpWindow::GoTo(std::size_t place, bool remember) {
    // The place is read before the caret moves, and the Back button is updated after the history
    // has changed.
    if (remember) {
        history_.Left(Place());
    }
    ::EnableWindow(back_, history_.CanGoBack());
    ::CHARRANGE caret{static_cast<::LONG>(place), static_cast<::LONG>(place)};
    ::SendMessageW(text_, EM_EXSETSEL, 0, reinterpret_cast<::LPARAM>(&caret));
    const ::LRESULT line = ::SendMessageW(text_, EM_EXLINEFROMCHAR, 0, caret.cpMin);
    const ::LRESULT first = ::SendMessageW(text_, EM_GETFIRSTVISIBLELINE, 0, 0);
    ::SendMessageW(text_, EM_LINESCROLL, 0, line - first);
}

void HelpWindow::FollowLink(std::size_t at) {
    for (const desktop::HelpLink& link : page_.links) {
        // The end is exclusive: a link from 10 to 15 covers offsets 10 to 14.
        if (at < link.range.start || at >= link.range.end) {
            continue;
        }
        // A target starting with '#' is an anchor in this page, looked up without the sign; an
        // unknown one does nothing. Other targets are opened by the shell.
        if (link.target.rfind('#', 0) == 0) {
            auto found = page_.anchors.find(link.target.substr(1));
            if (found != page_.anchors.end()) {
                GoTo(found->second, true);
            }
        } else {
            ::ShellExecuteW(window_, L"open", dos::Wide(link.target).c_str(), nullptr, nullptr,
                            SW_SHOWNORMAL);
        }
        return;
    }
}

// The next place the search text occurs after the caret, round from the top, selected.
void HelpWindow::FindNext() {
    wchar_t typed[256] = {};
    ::GetWindowTextW(search_, typed, 256);
    const std::string needle = dos::Narrow(typed);
    if (needle.empty()) {
        return;
    }
    ::CHARRANGE selection{};
    ::SendMessageW(text_, EM_EXGETSEL, 0, reinterpret_cast<::LPARAM>(&selection));
    // A selection, usually the last match, is stepped past by one character so that Enter moves
    // on: with 120 to 125 selected the search starts at 121. With a bare caret at 120 it starts at
    // 120, so a match right there counts.
    const std::size_t from =
        static_cast<std::size_t>(selection.cpMin) + (selection.cpMax > selection.cpMin ? 1 : 0);
    std::optional<std::size_t> found = desktop::FindInHelp(page_.text, needle, from);
    ::SetWindowTextW(result_, found ? L"" : L"Not found");
    if (!found) {
        return;
    }
    ::CHARRANGE match{static_cast<::LONG>(*found), static_cast<::LONG>(*found + needle.size())};
    ::SendMessageW(text_, EM_EXSETSEL, 0, reinterpret_cast<::LPARAM>(&match));
    ::SendMessageW(text_, EM_SCROLLCARET, 0, 0);
}

bool HelpWindow::PreTranslate(::MSG& message) {
    // Messages for other windows of the thread are left to the caller.
    if (window_ == nullptr || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) {
        return false;
    }
    if (message.message == WM_KEYDOWN) {
        switch (message.wParam) {
            case VK_ESCAPE:
                // All the handles are null after this, so it returns at once without using them.
                Close();
                return true;
            case VK_RETURN:
                // Elsewhere Enter falls through to IsDialogMessageW, which handles it for a
                // focused button.
                if (message.hwnd == search_) {
                    FindNext();
                    return true;
                }
                break;
            case VK_TAB: {
                // The text takes no Tab of its own: it is read only.
                const bool backward = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
                if (::HWND next = ::GetNextDlgTabItem(window_, ::GetFocus(), backward)) {
                    ::SetFocus(next);
                    // The old search text is selected, so typing replaces it.
                    if (next == search_) {
                        ::SendMessageW(search_, EM_SETSEL, 0, -1);
                    }
                }
                return true;
            }
            default:
                break;
        }
    }
    if (message.message == WM_SYSCHAR) {
        // The buttons' and the Search label's letters.
        switch (std::towlower(static_cast<wint_t>(message.wParam))) {
            case L'c':
                ::SendMessageW(window_, WM_COMMAND, kContentsId, 0);
                return true;
            case L'b':
                // While Back is disabled its letter is still swallowed, and nothing moves.
                if (::IsWindowEnabled(back_)) {
                    ::SendMessageW(window_, WM_COMMAND, kBackId, 0);
                }
                return true;
            case L's':
                ::SetFocus(search_);
                ::SendMessageW(search_, EM_SETSEL, 0, -1);
                return true;
            default:
                break;
        }
    }
    // A true result means that the message has already been dealt with, dispatching included, so
    // the caller must not dispatch it again.
    return ::IsDialogMessageW(window_, &message) != FALSE;
}

::LRESULT HelpWindow::Message(::HWND window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // text_ is the last control Create makes, so once it is set the others have been made
            // too. Sizes that arrive earlier are covered by Create's own call of Layout.
            if (text_ != nullptr) {
                Layout();
            }
            return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kContentsId:
                    GoTo(0, true);
                    ::SetFocus(text_);
                    return 0;
                case kBackId:
                    if (std::optional<std::size_t> place = history_.Back()) {
                        // Going back must not remember the place being left, or Back would swing
                        // between two places.
                        GoTo(*place, false);
                    }
                    // GoTo has just disabled the button, which may hold the focus; a disabled
                    // control would leave the keyboard with nowhere to go.
                    if (!history_.CanGoBack()) {
                        ::SetFocus(text_);
                    }
                    return 0;
                case IDCANCEL:
                    Close();
                    return 0;
                default:
                    break;
            }
            break;
        case WM_NOTIFY: {
            const auto* link = reinterpret_cast<const ::ENLINK*>(lParam);
            // The notification header comes first in every such record, so its code can be read
            // before the rest is known to be an ENLINK. The link is followed when the button is
            // released.
            if (link->nmhdr.code == EN_LINK && link->msg == WM_LBUTTONUP) {
                FollowLink(static_cast<std::size_t>(link->chrg.cpMin));
                return 1;
            }
            break;
        }
        case WM_NCDESTROY:
            // This is the last message a window gets, and its children are gone by then. Clearing
            // window_ makes IsOpen false, which ends the loop in RunHelpProgram.
            window_ = contents_ = back_ = searchLabel_ = search_ = result_ = text_ = nullptr;
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace platform::win32
