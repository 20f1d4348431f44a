/*
 * Shows core's windows as native ones and turns what a person does to them into core's input.
 * Created, Refresh and Destroyed carry core's changes over: each view comes from DescribeWindow,
 * and Apply brings the native window in line with it. The other way, TopLevelMessage and
 * PreTranslate hand clicks, keys and closing to the input functions and call Posted. While
 * applying_ is above zero, notifications are taken as echoes of core's own changes and dropped.
 * Typed text stays in the native edit until it is committed, and a focus moved by a person waits
 * in personFocus_ until core follows.
 */
#include "native_windows.h"

#include <algorithm>
#include <cwctype>

#include "dialog_font.h"
#include "dos/host_win32.h"
#include "message_text.h"
#include "native_icons.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"TallimoWindow";
NativeWindows* theWindows = nullptr;  // the one bridge of the process, for the window procedure

::LRESULT CALLBACK TopLevelProc(::HWND native, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    // Windows can get messages when no bridge stands, for instance after its destructor has run;
    // the system's default then answers.
    if (theWindows != nullptr) {
        return theWindows->TopLevelMessage(native, message, wParam, lParam);
    }
    return ::DefWindowProcW(native, message, wParam, lParam);
}

// Success is remembered for the process, since a class name registers once; after a failure the
// next bridge tries again.
void RegisterTopLevelClass() {
    static bool registered = false;
    if (registered) {
        return;
    }
    ::WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = TopLevelProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(IDC_ARROW));
    windowClass.hIcon = ProgramIcon(SM_CXICON);
    windowClass.hIconSm = ProgramIcon(SM_CXSMICON);
    windowClass.hbrBackground = reinterpret_cast<::HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    registered = ::RegisterClassExW(&windowClass) != 0;
}

// The frame and caption bits a top-level window of core asks for, as the system's styles (the
// bits have the same values).
::DWORD TopLevelStyle(DWORD style) {
    // WS_VISIBLE is not among these bits, so a top-level window is made hidden and Apply shows it
    // once its text and place are set. Dialog styles in the low word are dropped too, as they
    // would mean nothing to this window class.
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                             WS_MAXIMIZEBOX | WS_BORDER | WS_DLGFRAME;
    return style & kFrame;
}

::DWORD TopLevelExStyle(DWORD style) {
    ::DWORD ex = WS_EX_CONTROLPARENT;
    // The modal frame is a dialog style in core but an extended style for an ordinary native
    // window.
    if (style & DS_MODALFRAME) {
        ex |= WS_EX_DLGMODALFRAME;
    }
    return ex;
}

// The class and style of the native control that shows a core control. Check boxes and radio
// buttons are never automatic: core decides their state. Sorting is core's too.
struct ControlClass {
    const wchar_t* name;
    ::DWORD style;
    ::DWORD exStyle;
};

// The view must have a kind; MakeNative deals with windows that have none before it calls this.
ControlClass ClassFor(const WindowView& view) {
    // As a dialog's controls: siblings do not clip each other, so a frame or group box drawn
    // around controls (and above them in the order) leaves them visible.
    const ::DWORD common = WS_CHILD;
    switch (*view.kind) {
        case ControlKind::PushButton:
            // BS_NOTIFY makes the button send BN_SETFOCUS, by which Notified learns that a person
            // has moved the focus to it.
            return {L"BUTTON", common | BS_PUSHBUTTON | BS_NOTIFY, 0};
        case ControlKind::DefPushButton:
            return {L"BUTTON", common | BS_DEFPUSHBUTTON | BS_NOTIFY, 0};
        case ControlKind::RadioButton:
            return {L"BUTTON", common | BS_RADIOBUTTON | BS_NOTIFY, 0};
        case ControlKind::CheckBox:
            // A check value of 2 is the indeterminate state, which a plain BS_CHECKBOX cannot
            // show.
            return {L"BUTTON", common | (view.checked == 2 ? BS_3STATE : BS_CHECKBOX) | BS_NOTIFY,
                    0};
        case ControlKind::GroupBox:
            return {L"BUTTON", common | BS_GROUPBOX, 0};
        case ControlKind::Static:
            return {L"STATIC", common | (view.style & (0x3 | SS_NOPREFIX)), 0};
        case ControlKind::Frame:
            return {L"STATIC", common | (view.style & 0x1F), 0};
        case ControlKind::Icon:
            return {L"STATIC", common | SS_ICON | SS_CENTERIMAGE, 0};
        case ControlKind::Edit: {
            ::DWORD style = common | (view.style & 0xFFFF & ~ES_OEMCONVERT) | ES_AUTOHSCROLL;
            // The low word holds the edit's own styles, and ES_OEMCONVERT is taken out of it.
            // WS_BORDER lies in the high word, so it is dropped there and comes back as the sunken
            // edge.
            return {L"EDIT", style, (view.style & WS_BORDER) ? WS_EX_CLIENTEDGE : 0u};
        }
        case ControlKind::ComboBox: {
            ::DWORD type = (view.style & 0x3) != 0 ? (view.style & 0x3) : CBS_DROPDOWNLIST;
            // The low two bits choose the type of combo box: 2 stays 2, while 0 becomes
            // CBS_DROPDOWNLIST. With no sort style, the native indexes match those of view.items.
            return {L"COMBOBOX", common | type | WS_VSCROLL, 0};
        }
        case ControlKind::ListBox: {
            ::DWORD style = common | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
            // Without LBS_NOTIFY the list would not report LBN_SELCHANGE. LBS_NOINTEGRALHEIGHT
            // keeps the height core gave instead of cutting it to whole lines.
            return {L"LISTBOX", style, WS_EX_CLIENTEDGE};
        }
    }
    return {L"STATIC", common, 0};
}

// Combo boxes and lists count as well, because they use letters and arrows to move among their
// items; PreTranslate leaves such keys to them.
bool IsTypingControl(const WindowView& view) {
    return view.kind == ControlKind::Edit || view.kind == ControlKind::ComboBox ||
           view.kind == ControlKind::ListBox;
}

// The digit, minus, equals and Backspace keys pressed outside edits and lists, as the program
// gets them (a program may count on them), or 0.
::WPARAM CountingKey(::WPARAM key) {
    // The key code is returned unchanged: VK_NUMPAD5 stays VK_NUMPAD5 and is not turned into '5'.
    if ((key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)) {
        return key;
    }
    switch (key) {
        case VK_SUBTRACT:
        case VK_ADD:
        case VK_OEM_MINUS:
        case VK_OEM_PLUS:
        case VK_BACK:
            return key;
        default:
            return 0;
    }
}

// (GetParent gives a top-level window's owner.)
bool IsTopLevel(::HWND native) {
    return (::GetWindowLongPtrW(native, GWL_STYLE) & WS_CHILD) == 0;
}

std::wstring WindowTextOf(::HWND native) {
    const int length = ::GetWindowTextLengthW(native);
    // GetWindowTextW writes a terminating zero, hence the extra place. The length asked for
    // beforehand may be more than is really copied, so the string is cut to the count returned.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = ::GetWindowTextW(native, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

}  // namespace

NativeWindows::NativeWindows(std::function<void()> inputPosted)
    : inputPosted_(std::move(inputPosted)) {
    // The class must exist and theWindows must be set before the first window is made, since its
    // messages go through both.
    RegisterTopLevelClass();
    theWindows = this;
}

NativeWindows::~NativeWindows() {
    // Raised and not lowered again: windows being destroyed may still notify, and acting on that
    // would touch shown_ while it is being looped over.
    ++applying_;
    for (auto& [value, shown] : shown_) {
        // Child windows go with their parents, and the system destroys owned windows with their
        // owner, so an entry may already be dead when its turn comes.
        if (::IsWindow(shown.native) && IsTopLevel(shown.native)) {
            ::DestroyWindow(shown.native);
        }
    }
    // Controls do not own the font they are given, so the fonts go last, after the windows that
    // use them.
    for (auto& [name, font] : fonts_) {
        ::DeleteObject(font);
    }
    if (theWindows == this) {
        theWindows = nullptr;
    }
}

::HWND NativeWindows::NativeOf(HWND hwnd) const {
    // Null means that the window is not shown, which callers must expect: Created skips windows
    // whose parent has no native window.
    auto it = shown_.find(hwnd.value);
    return it == shown_.end() ? nullptr : it->second.native;
}

HWND NativeWindows::CoreOf(::HWND native) const {
    auto it = cores_.find(native);
    return it == cores_.end() ? HWND{} : HWND{it->second};
}

::HWND NativeWindows::TopLevelNativeOf(HWND hwnd) const {
    ::HWND native = NativeOf(hwnd);
    // GA_ROOT climbs the parents but not the owners, so a control gives its own top-level window
    // and not the window that owns it.
    return native != nullptr ? ::GetAncestor(native, GA_ROOT) : nullptr;
}

bool NativeWindows::AnyShown() const {
    for (const auto& [value, shown] : shown_) {
        if (IsTopLevel(shown.native) && ::IsWindowVisible(shown.native)) {
            return true;
        }
    }
    return false;
}

// The pointer is into shown_, so it must not be used after Destroyed has dropped the entry.
NativeWindows::Shown* NativeWindows::Find(HWND hwnd) {
    auto it = shown_.find(hwnd.value);
    return it == shown_.end() ? nullptr : &it->second;
}

void NativeWindows::Posted() {
    // Calling an empty std::function would throw, so the callback may be left out.
    if (inputPosted_) {
        inputPosted_();
    }
}

::HFONT NativeWindows::FontFor(const WindowView& view) {
    // The font of the nearest dialog the window is part of.
    const DialogTemplate* dialog = view.dialogTemplate;
    // A control usually has no template of its own, so the search climbs the parents until one is
    // found. If none is, MS Sans Serif at 8 points is used.
    for (HWND h = view.parent; dialog == nullptr && h; h = platform::GetParent(h)) {
        dialog = DescribeWindow(h).dialogTemplate;
    }
    const std::string face = dialog != nullptr ? dialog->fontName : "MS Sans Serif";
    const int points = dialog != nullptr ? dialog->pointSize : 8;
    // One font serves all windows with the same face and size, under a key such as "MS Sans
    // Serif/8". It is shared, so no window may delete it; the destructor does.
    const std::string key = face + "/" + std::to_string(points);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    ::HFONT font = CreateDialogFont(face, points);
    fonts_[key] = font;
    return font;
}

::HWND NativeWindows::MakeNative(const WindowView& view, ::HWND parent) {
    ::HINSTANCE instance = ::GetModuleHandleW(nullptr);
    if (!view.kind) {
        if (parent == nullptr) {
            ::HWND owner = TopLevelNativeOf(view.owner);
            // The default position and size hold only until ApplyGeometry sets the real ones. The
            // owner is null when core names none or it is not shown.
            return ::CreateWindowExW(TopLevelExStyle(view.style), kWindowClass, L"",
                                     TopLevelStyle(view.style), CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance,
                                     nullptr);
        }
        // A child window of the program's own class, or a dialog inside a window: a pane whose
        // controls notify it as they notify a top-level window.
        return ::CreateWindowExW(
            WS_EX_CONTROLPARENT, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
            reinterpret_cast<::HMENU>(static_cast<std::intptr_t>(view.id)), instance, nullptr);
    }
    ControlClass control = ClassFor(view);
    // For a child window the menu argument is its control id. Text, place and visibility come
    // later from Apply.
    return ::CreateWindowExW(control.exStyle, control.name, L"", control.style, 0, 0, 0, 0, parent,
                             reinterpret_cast<::HMENU>(static_cast<std::intptr_t>(view.id)),
                             instance, nullptr);
}

void NativeWindows::Created(HWND hwnd) {
    WindowView view = DescribeWindow(hwnd);
    ::HWND parent = nullptr;
    if (view.parent) {
        parent = NativeOf(view.parent);
        if (parent == nullptr) {
            return;  // inside a window that is not shown
        }
    }
    // Making a control can already send notifications to its parent.
    ++applying_;
    ::HWND native = MakeNative(view, parent);
    --applying_;
    if (native == nullptr) {
        return;
    }
    if (view.kind && parent != nullptr) {
        Stack(native, parent, view.kind == ControlKind::Frame);
    }
    // Both maps are filled before Apply runs, because Apply may reach ApplyFocus, which looks this
    // window up again.
    cores_[native] = hwnd.value;
    Shown& shown = shown_[hwnd.value];
    shown.native = native;
    ::SendMessageW(native, WM_SETFONT, reinterpret_cast<::WPARAM>(FontFor(view)), FALSE);
    if (view.messageBox && (view.messageBox->type & MB_ICONMASK) != 0) {
        AddMessageBoxIcon(native, view);
    }
    Apply(shown, view);
}

// Frames (the panels and rules drawn round groups) lie under every other control, a later one
// over an earlier one, and clip to what lies over them. The system stacks controls in the order
// they are made, the first on top: a panel then painted over the frames inside it whenever the
// two were painted again.
void NativeWindows::Stack(::HWND native, ::HWND parent, bool frame) {
    // lastSolid_ holds the latest control of a parent that is not a frame, and newcomers go
    // directly below it. Making A, frame F, B and frame G in turn gives A; A, F; A, B, F; and A,
    // B, G, F from the top down. A remembered window that no longer exists counts as none.
    auto last = lastSolid_.find(parent);
    ::HWND above = last != lastSolid_.end() && ::IsWindow(last->second)
                       ? last->second
                       : nullptr;  // nullptr: the top
    ::SetWindowPos(native, above, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    // Only solid controls move the mark. If a frame did, the next control would land beneath that
    // frame.
    if (frame) {
        ::SetWindowLongW(native, GWL_STYLE, ::GetWindowLongW(native, GWL_STYLE) | WS_CLIPSIBLINGS);
    } else {
        lastSolid_[parent] = native;
    }
}

void NativeWindows::AddMessageBoxIcon(::HWND box, const WindowView& view) {
    ::HICON icon = SystemIconOf(view.messageBox->type);
    // A type without a system icon leaves the box as it is.
    if (icon == nullptr) {
        return;
    }
    // In the room core's layout leaves for it: the box's margin, left of the text.
    POINT base = BaseUnitsOf(FontFor(view));
    // Ten dialog units from the left and the top, a horizontal unit being a quarter of the base
    // width and a vertical one an eighth of the base height. A base of 6 by 13 gives x = 60 / 4 =
    // 15 and y = 130 / 8 = 16. The picture is in neither map, so core does not know of it; it goes
    // when the box is destroyed.
    const int x = 10 * base.x / 4;
    const int y = 10 * base.y / 8;
    const int size = ::GetSystemMetrics(SM_CXICON);
    ::HWND picture =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON, x, y, size, size, box,
                          nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(picture, STM_SETICON, reinterpret_cast<::WPARAM>(icon), 0);
}

// Enlarges a message box whose text needs more room in the native font than core's layout gave it.
// The box and its children must have been through Created, since the sizes are read from the
// native windows.
void NativeWindows::FitMessageBox(HWND box) {
    ::HWND window = NativeOf(box);
    if (window == nullptr) {
        return;
    }
    ::HWND text = nullptr;
    std::vector<::HWND> buttons;
    for (HWND child : ChildWindows(box)) {
        WindowView view = DescribeWindow(child);
        ::HWND native = NativeOf(child);
        // The static is taken as the text, and the other shown children are moved as buttons. The
        // added icon is no child in core, so it stays where it is.
        if (native != nullptr && view.kind == ControlKind::Static) {
            text = native;
        } else if (native != nullptr) {
            buttons.push_back(native);
        }
    }
    if (text == nullptr) {
        return;
    }
    ::RECT shown{};
    ::GetClientRect(text, &shown);
    const std::wstring words = WindowTextOf(text);
    ::HDC dc = ::GetDC(text);
    ::HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<::HGDIOBJ>(::SendMessageW(text, WM_GETFONT, 0, 0)));
    // The text is measured with the control's own font at its present width, so extra width is
    // asked for only by a word too wide to fit.
    const ::SIZE needed = MessageTextExtent(dc, words, shown.right);
    ::SelectObject(dc, old);
    ::ReleaseDC(text, dc);
    // The box grows but does not shrink. Text needing 200 by 39 pixels in a control of 200 by 26
    // gives wider = 0 and taller = 13.
    const int wider = std::max(0L, needed.cx - shown.right);
    const int taller = std::max(0L, needed.cy - shown.bottom);
    if (wider == 0 && taller == 0) {
        return;
    }
    ::SetWindowPos(text, nullptr, 0, 0, shown.right + wider, shown.bottom + taller,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Button places are read in screen coordinates and mapped to the box's client area, which
    // SetWindowPos expects for a child. Half the added width keeps the row centred, and the full
    // added height keeps it below the text. These moves leave `placed` alone, so ApplyGeometry
    // does not undo them while core's rectangles stay the same.
    for (::HWND button : buttons) {
        ::RECT at{};
        ::GetWindowRect(button, &at);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<::POINT*>(&at), 2);
        ::SetWindowPos(button, nullptr, at.left + wider / 2, at.top + taller, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::RECT frame{};
    ::GetWindowRect(window, &frame);
    // Still centred where it was.
    ::SetWindowPos(window, nullptr, frame.left - wider / 2, frame.top - taller / 2,
                   frame.right - frame.left + wider, frame.bottom - frame.top + taller,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeWindows::Destroyed(HWND hwnd) {
    auto it = shown_.find(hwnd.value);
    if (it == shown_.end()) {
        return;
    }
    ::HWND native = it->second.native;
    // The entries go before the native window does, so messages sent while it is being destroyed
    // no longer lead to a core window.
    shown_.erase(it);
    cores_.erase(native);
    lastSolid_.erase(native);
    // The window may be the last solid control of its parent as well as a parent itself. Once
    // forgotten, the parent's next control starts at the top again.
    std::erase_if(lastSolid_, [native](const auto& entry) { return entry.second == native; });
    // A focus move still waiting for this window must not be carried out.
    if (personFocus_ == hwnd) {
        personFocus_ = HWND{};
    }
    ++applying_;
    // The native window may already have gone with its parent.
    if (::IsWindow(native)) {
        ::DestroyWindow(native);
    }
    --applying_;
    // The system destroys a window's children with it; core may tell of them later.
    for (auto entry = shown_.begin(); entry != shown_.end();) {
        // The descendants' entries are found by their dead handles and dropped here, so a later
        // Destroyed for one of them finds nothing and returns. The handle is used as a key before
        // the entry holding it is erased.
        if (!::IsWindow(entry->second.native)) {
            cores_.erase(entry->second.native);
            entry = shown_.erase(entry);
        } else {
            ++entry;
        }
    }
}

// A window without a native one is passed over, so core may report changes to hidden parts freely.
void NativeWindows::Refresh(HWND hwnd) {
    if (Shown* shown = Find(hwnd)) {
        Apply(*shown, DescribeWindow(hwnd));
    }
}

void NativeWindows::PaintNow(HWND hwnd) {
    // There is no RDW_INVALIDATE here: only areas already marked for painting are painted, now
    // rather than when the queue runs dry.
    if (::HWND native = NativeOf(hwnd)) {
        ::RedrawWindow(native, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void NativeWindows::ApplyGeometry(Shown& shown, const WindowView& view) {
    const RECT& r = view.rect;
    // The comparison is with the last rectangle core gave, not with where the native window is
    // now. A rectangle whose right and bottom are both 0 is not skipped.
    if (shown.placed.left == r.left && shown.placed.top == r.top && shown.placed.right == r.right &&
        shown.placed.bottom == r.bottom && (r.right != 0 || r.bottom != 0)) {
        return;  // a window a person has moved stays where it is until the program moves it
    }
    shown.placed = r;
    if (!view.parent) {
        // Only the position of a top-level window comes from core's rectangle; its size comes from
        // core's client area, as the native frame has its own thickness. If that frame adds 16 by
        // 39 pixels, a client area of 300 by 200 makes a window of 316 by 239.
        RECT client{};
        platform::GetClientRect(view.hwnd, &client);
        ::RECT frame{0, 0, client.right - client.left, client.bottom - client.top};
        ::AdjustWindowRectEx(
            &frame, static_cast<::DWORD>(::GetWindowLongPtrW(shown.native, GWL_STYLE)), FALSE,
            static_cast<::DWORD>(::GetWindowLongPtrW(shown.native, GWL_EXSTYLE)));
        ::SetWindowPos(shown.native, nullptr, r.left, r.top, frame.right - frame.left,
                       frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    ::SetWindowPos(shown.native, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeWindows::ApplyItems(Shown& shown, const WindowView& view) {
    const bool combo = view.kind == ControlKind::ComboBox;
    if (shown.items != view.items) {
        // Only the run that differs is replaced: adding an item costs one insertion.
        std::size_t head = 0;
        while (head < shown.items.size() && head < view.items.size() &&
               shown.items[head] == view.items[head]) {
            ++head;
        }
        // Deleting from the end keeps the remaining indexes valid. Going from A, B, C to A, X, C
        // leaves head at 1, deletes items 2 and 1, then adds X and C at the end.
        for (std::size_t i = shown.items.size(); i > head; --i) {
            ::SendMessageW(shown.native, combo ? CB_DELETESTRING : LB_DELETESTRING, i - 1, 0);
        }
        for (std::size_t i = head; i < view.items.size(); ++i) {
            std::wstring item = dos::Wide(view.items[i]);
            ::SendMessageW(shown.native, combo ? CB_ADDSTRING : LB_ADDSTRING, 0,
                           reinterpret_cast<::LPARAM>(item.c_str()));
        }
        shown.items = view.items;
    }
    // The selection is set after the items, because deleting the selected item loses it. A value
    // of -1 clears it, which is also what the control reports when nothing is selected.
    const ::WPARAM selection = static_cast<::WPARAM>(view.selection);
    if (combo) {
        if (::SendMessageW(shown.native, CB_GETCURSEL, 0, 0) != view.selection) {
            ::SendMessageW(shown.native, CB_SETCURSEL, selection, 0);
        }
    } else if (::SendMessageW(shown.native, LB_GETCURSEL, 0, 0) != view.selection) {
        ::SendMessageW(shown.native, LB_SETCURSEL, selection, 0);
    }
}

// Safe order matters here: place and contents first, then whether the window is enabled and shown,
// and the focus at the end. applying_ is a count and not a flag, since ApplyFocus raises it again
// inside this call.
void NativeWindows::Apply(Shown& shown, const WindowView& view) {
    ++applying_;
    ApplyGeometry(shown, view);
    ::HWND native = shown.native;
    std::wstring text = dos::Wide(view.text);
    if (!view.kind) {
        // Text is set only when it differs, which saves a repaint at each refresh.
        if (WindowTextOf(native) != text) {
            ::SetWindowTextW(native, text.c_str());
        }
        if (!view.parent && view.icon) {
            if (::HICON icon = IconOf(view.icon)) {
                ::SendMessageW(native, WM_SETICON, ICON_BIG, reinterpret_cast<::LPARAM>(icon));
                ::SendMessageW(native, WM_SETICON, ICON_SMALL, reinterpret_cast<::LPARAM>(icon));
            }
        }
    } else {
        switch (*view.kind) {
            case ControlKind::Edit: {
                const int limit = view.limit > 0 ? view.limit : 0x7FFFFFFE;
                ::SendMessageW(native, EM_SETLIMITTEXT, static_cast<::WPARAM>(limit), 0);
                // The comparison matters most for an edit: setting the text again would throw the
                // caret back to the start.
                if (WindowTextOf(native) != text) {
                    shown.typed = false;  // core's text wins
                    ::SetWindowTextW(native, text.c_str());
                }
                // While typed text is waiting, core's selection belongs to the older text, and
                // applying it would move the caret under the person's hands.
                if (view.focused && !shown.typed) {
                    ::SendMessageW(native, EM_SETSEL, view.selectionStart, view.selectionEnd);
                }
                break;
            }
            case ControlKind::ComboBox:
            case ControlKind::ListBox:
                ApplyItems(shown, view);
                break;
            case ControlKind::Icon:
                if (::HICON icon = IconOf(view.icon)) {
                    ::SendMessageW(native, STM_SETICON, reinterpret_cast<::WPARAM>(icon), 0);
                }
                break;
            case ControlKind::PushButton:
            case ControlKind::DefPushButton: {
                if (WindowTextOf(native) != text) {
                    ::SetWindowTextW(native, text.c_str());
                }
                // The style decides here and not the kind, so the default mark can pass from one
                // button to another after both were made.
                const bool isDefault = (view.style & 0x0F) == BS_DEFPUSHBUTTON;
                ::SendMessageW(native, BM_SETSTYLE,
                               (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_NOTIFY, TRUE);
                break;
            }
            case ControlKind::RadioButton:
            case ControlKind::CheckBox:
                if (WindowTextOf(native) != text) {
                    ::SetWindowTextW(native, text.c_str());
                }
                ::SendMessageW(native, BM_SETCHECK, static_cast<::WPARAM>(view.checked), 0);
                break;
            default:
                if (WindowTextOf(native) != text) {
                    ::SetWindowTextW(native, text.c_str());
                }
                break;
        }
    }
    // A system dialog keeps its owner disabled while it is open. Enabling a top-level window from
    // core's state meanwhile would let a person work behind the dialog.
    const bool ownedBySystemDialog = !view.parent && systemDialogs_ > 0;
    if (!ownedBySystemDialog) {
        ::EnableWindow(native, view.enabled ? TRUE : FALSE);
    }
    if (!view.parent) {
        if (view.visible) {
            const bool iconic = platform::IsIconic(view.hwnd) != FALSE;
            // SW_SHOWNORMAL also restores and activates a window, so it is sent only when the
            // window is hidden or its minimized state differs from core's.
            if (iconic != (::IsIconic(native) != FALSE) || !::IsWindowVisible(native)) {
                ::ShowWindow(native, iconic ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
            }
            // The window comes to the front only if core holds it active and it can take input,
            // and it is left alone if it is there already.
            if (platform::GetActiveWindow() == view.hwnd && ::GetForegroundWindow() != native &&
                view.enabled && !ownedBySystemDialog) {
                ::SetForegroundWindow(native);
            }
        } else if (::IsWindowVisible(native)) {
            ::ShowWindow(native, SW_HIDE);
        }
    } else if ((::IsWindowVisible(native) != FALSE) != view.visible ||
               ((::GetWindowLongPtrW(native, GWL_STYLE) & WS_VISIBLE) != 0) != view.visible) {
        ::ShowWindow(native, view.visible ? SW_SHOWNA : SW_HIDE);
    }
    // The focus comes last because a disabled window cannot take it.
    if (view.focused) {
        ApplyFocus();
    }
    --applying_;
}

void NativeWindows::ApplyFocus() {
    const HWND focus = platform::GetFocus();
    // Until core's focus reaches the control the person chose, core's older focus must not pull
    // the native one back.
    if (personFocus_ && focus == personFocus_) {
        personFocus_ = HWND{};  // core has followed (the click that moved it did so)
    }
    if (personFocus_) {
        return;  // core has yet to follow the person
    }
    ::HWND native = NativeOf(focus);
    if (native == nullptr || ::GetFocus() == native || IsTopLevel(native)) {
        return;
    }
    // The person is in a window that is not core's (the help window, a common dialog): the
    // focus stays there.
    if (::HWND current = ::GetFocus();
        current != nullptr && !CoreOf(::GetAncestor(current, GA_ROOT))) {
        return;
    }
    // The focus change makes the old and new controls notify, and those echoes are dropped. An
    // edit left in this way keeps its typed mark, so CommitEdits still picks its text up.
    ++applying_;
    ::SetFocus(native);
    WindowView view = DescribeWindow(focus);
    if (view.kind == ControlKind::Edit) {
        ::SendMessageW(native, EM_SETSEL, view.selectionStart, view.selectionEnd);
    }
    --applying_;
}

// Settles a focus move that is waiting. True means core's focus was moved to the person's control;
// otherwise the native focus is brought to core's and the result is false.
bool NativeWindows::SyncFocus() {
    HWND wanted = personFocus_;
    // Cleared first, because ApplyFocus does nothing while a move is still waiting.
    personFocus_ = HWND{};
    // Only where a person could still put it: a modal box may have opened meanwhile.
    bool takesInput = wanted && platform::IsWindowVisible(wanted);
    // One disabled window among the control and its parents is enough to refuse the move.
    for (HWND h = wanted; takesInput && h; h = platform::GetParent(h)) {
        takesInput = platform::IsWindowEnabled(h) != FALSE;
    }
    if (takesInput && platform::GetFocus() != wanted) {
        platform::SetFocus(wanted);
        return true;
    }
    ApplyFocus();
    return false;
}

void NativeWindows::Commit(HWND edit, Shown& shown) {
    if (!shown.typed) {
        return;
    }
    // Cleared before the text is handed on, so a second Commit cannot send the same text twice.
    shown.typed = false;
    // Typing replaces all the text; an emptied edit is a backspace over all of it.
    std::string text = dos::Narrow(WindowTextOf(shown.native));
    input::Type(edit, text.empty() ? std::string("\b") : text);
    Posted();
}

// Called before a click, a key or a close is passed on, so that core acts on the text the person
// sees. Edits that have not been typed in cost nothing.
void NativeWindows::CommitEdits() {
    for (auto& [value, shown] : shown_) {
        Commit(HWND{value}, shown);
    }
}

void NativeWindows::Notified(HWND control, int code) {
    Shown* shown = Find(control);
    if (shown == nullptr) {
        return;
    }
    WindowView view = DescribeWindow(control);
    if (!view.kind) {
        return;
    }
    switch (*view.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
            if (code == BN_CLICKED) {
                // The order counts: a click on OK must find the new text already in core.
                CommitEdits();
                input::Click(control);
                Posted();
                Refresh(control);  // core decides the check
                return;
            }
            break;
        case ControlKind::Edit:
            if (code == EN_CHANGE) {
                // The text is only marked as changed at each keystroke; core gets it whole when
                // the edit loses the focus or another input comes.
                shown->typed = true;
            } else if (code == EN_KILLFOCUS) {
                Commit(control, *shown);
            }
            break;
        case ControlKind::ComboBox: {
            if (code == CBN_DROPDOWN) {
                shown->dropped = true;
                return;
            }
            if (code == CBN_CLOSEUP) {
                shown->dropped = false;
                return;
            }
            // While the list is open the arrow keys only look; Enter or a click takes the item.
            const bool taken = code == CBN_SELENDOK || (code == CBN_SELCHANGE && !shown->dropped);
            if (taken) {
                const int index =
                    static_cast<int>(::SendMessageW(shown->native, CB_GETCURSEL, 0, 0));
                // The view was read before the input, so choosing the item core already has sends
                // nothing. An index of -1, for no selection, is refused as well.
                if (index >= 0 && index < static_cast<int>(view.items.size()) &&
                    index != view.selection) {
                    // The choice goes to core by the item's text, not by its index.
                    input::SelectPrefix(control, view.items[static_cast<std::size_t>(index)]);
                    Posted();
                }
                // Core has the last word, so its selection is put back into the control even if
                // the choice was not taken over.
                Refresh(control);
                return;
            }
            break;
        }
        case ControlKind::ListBox:
            if (code == LBN_SELCHANGE) {
                const int index =
                    static_cast<int>(::SendMessageW(shown->native, LB_GETCURSEL, 0, 0));
                // Unlike the combo box, a list passes on its selected item even when core has it
                // selected already.
                if (index >= 0 && index < static_cast<int>(view.items.size())) {
                    input::SelectPrefix(control, view.items[static_cast<std::size_t>(index)]);
                    Posted();
                }
                Refresh(control);
                return;
            }
            break;
        default:
            break;
    }
    // A person's move of the focus (a click); core follows once it has handled the input before.
    const bool focusArrived = (code == BN_SETFOCUS && view.kind != ControlKind::Edit) ||
                              (view.kind == ControlKind::Edit && code == EN_SETFOCUS) ||
                              (view.kind == ControlKind::ComboBox && code == CBN_SETFOCUS) ||
                              (view.kind == ControlKind::ListBox && code == LBN_SETFOCUS);
    if (focusArrived && platform::GetFocus() != control) {
        // Core's focus is not moved here. The move waits for SyncFocus, and Posted tells that
        // there is something to handle.
        personFocus_ = control;
        Posted();
    }
}

::LRESULT NativeWindows::TopLevelMessage(::HWND native, ::UINT message, ::WPARAM wParam,
                                         ::LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            ::HWND child = reinterpret_cast<::HWND>(lParam);
            // Notifications from windows core does not know, such as a message box's icon, give an
            // empty handle and are ignored.
            HWND control = CoreOf(child);
            if (applying_ == 0 && control) {
                Notified(control, HIWORD(wParam));
            }
            return 0;
        }
        // Returning 0 without the default procedure keeps the native window alive; it goes when
        // core destroys its own window and Destroyed is called.
        case WM_CLOSE:
            // The system menu's Close, the caption's close button, Alt+F4: core decides.
            if (HWND window = CoreOf(native)) {
                CommitEdits();
                input::Close(window);
                Posted();
            }
            return 0;
        default:
            return ::DefWindowProcW(native, message, wParam, lParam);
    }
}

// True means that the message is used up and must be neither translated nor dispatched; false
// leaves it to the usual course.
bool NativeWindows::PreTranslate(const ::MSG& message) {
    // A message posted to the thread belongs to no window.
    if (message.hwnd == nullptr) {
        return false;
    }
    ::HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    HWND top = CoreOf(root);
    if (!top) {
        return false;  // not one of ours (a common dialog)
    }
    HWND target = CoreOf(message.hwnd);
    // A native window without a core one gives an empty view, so the tests of kind below fail
    // without a further check.
    WindowView view = target ? DescribeWindow(target) : WindowView{};
    const bool typing = target && view.kind && IsTypingControl(view);

    // Each key that goes to core passes through here, so text, focus and key reach it in that
    // order. It returns true, which keeps the native control from acting on the key too.
    auto handOver = [this](auto give) {
        // What was typed goes first, and core's focus follows the person's before the key.
        CommitEdits();
        if (personFocus_) {
            SyncFocus();
        }
        give();
        Posted();
        return true;
    };

    switch (message.message) {
        case WM_KEYDOWN: {
            // The high bit tells that Shift is down; with Tab it reverses the direction.
            const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
            switch (message.wParam) {
                case VK_TAB:
                    return handOver([shift] { input::Key(VK_TAB, shift); });
                case VK_RETURN:
                    // The open list of a combo box takes Enter itself.
                    if (view.kind == ControlKind::ComboBox &&
                        ::SendMessageW(message.hwnd, CB_GETDROPPEDSTATE, 0, 0)) {
                        return false;
                    }
                    return handOver([] { input::Key(VK_RETURN); });
                case VK_ESCAPE:
                    if (view.kind == ControlKind::ComboBox &&
                        ::SendMessageW(message.hwnd, CB_GETDROPPEDSTATE, 0, 0)) {
                        return false;
                    }
                    return handOver([] { input::Key(VK_ESCAPE); });
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN:
                    // On a button the dialog manager moves within its group; edits and lists
                    // use the arrows themselves.
                    if (target && view.kind && !typing) {
                        const WPARAM arrow = static_cast<WPARAM>(message.wParam);
                        return handOver([arrow] { input::Key(arrow); });
                    }
                    return false;
                default:
                    break;
            }
            // Keys held with Ctrl are left alone, so that a shortcut is not taken for a digit.
            if (!typing && (::GetKeyState(VK_CONTROL) & 0x8000) == 0) {
                if (::WPARAM key = CountingKey(message.wParam)) {
                    return handOver([key] { input::Key(static_cast<WPARAM>(key)); });
                }
            }
            return false;
        }
        case WM_CHAR:
            // The digit keys have gone to the program as keys; a letter on a button is its
            // mnemonic, as buttons take no characters.
            if (!typing) {
                const wchar_t c = static_cast<wchar_t>(message.wParam);
                // These characters are swallowed without any input to core, because their keys are
                // passed on at WM_KEYDOWN and would otherwise count twice.
                if ((c >= L'0' && c <= L'9') || c == L'-' || c == L'=' || c == L'+' || c == L'\b' ||
                    c == L'\t' || c == L'\r' || c == 0x1B) {
                    return true;
                }
                // Only ASCII letters pass, so the cast to one byte loses nothing. Lower case makes
                // 'A' and 'a' the same mnemonic.
                if (std::iswalpha(c) && c < 0x80) {
                    const unsigned char letter = static_cast<unsigned char>(std::towlower(c));
                    return handOver([letter] { input::Character(letter, false); });
                }
            }
            return false;
        // Characters typed with Alt go to core even from edits and lists, where plain letters stay
        // with the control. Others, such as Alt+Space for the system menu, keep their usual
        // meaning.
        case WM_SYSCHAR: {
            const wchar_t c = static_cast<wchar_t>(message.wParam);
            if (c < 0x80 && std::iswalnum(c)) {
                const unsigned char letter = static_cast<unsigned char>(std::towlower(c));
                return handOver([letter] { input::Character(letter, true); });
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace platform::win32
