#include "scenario_driver.h"

#include "common_dialogs.h"
#include "dos/host_win32.h"
#include "scenario/input_lines.h"
#include "scenario/window_events.h"

namespace platform::win32 {
namespace {

using scenario::KeyName;
using scenario::LineKind;
using scenario::ScenarioLine;

// The control ids of the system's file and print dialogs that a person types into.
constexpr int kFileNameCombo = 0x047C;  // the Explorer-style dialog's name field
constexpr int kFileNameEdit = 0x0480;
constexpr int kCopiesEdit = 0x0482;

// Selects all of the edit's text and types over it; typing nothing over it is a Backspace.
void TypeInto(::HWND edit, const std::wstring& text) {
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    if (text.empty()) {
        ::SendMessageW(edit, WM_CHAR, VK_BACK, 1);
    }
    for (wchar_t c : text) {
        ::SendMessageW(edit, WM_CHAR, c, 1);
    }
}

// The edit inside a dialog's field (an edit, or a combo box's edit).
::HWND EditOf(::HWND dialog, int id) {
    ::HWND field = ::GetDlgItem(dialog, id);
    if (field == nullptr) {
        return nullptr;
    }
    wchar_t name[16] = {};
    ::GetClassNameW(field, name, 16);
    if (std::wstring(name) == L"Edit") {
        return field;
    }
    return ::FindWindowExW(field, nullptr, L"Edit", nullptr);
}

// A press of a dialog's button as the system gives it: posted, so the dialog is fully open.
// The button's command, as its click sends it to the dialog. Not BM_CLICK: a click on a button
// of a dialog that is not the active window may come to nothing.
void PostPress(::HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<::LPARAM>(::GetDlgItem(dialog, id)));
}

}  // namespace

void ScenarioDriver::SendKey(::HWND target, ::WPARAM key) {
    // As the keyboard gives them: the system makes the character from the key.
    const ::UINT scan = ::MapVirtualKeyW(static_cast<::UINT>(key), MAPVK_VK_TO_VSC);
    ::PostMessageW(target, WM_KEYDOWN, key, 1 | (static_cast<::LPARAM>(scan) << 16));
    ::PostMessageW(target, WM_KEYUP, key, 1 | (static_cast<::LPARAM>(scan) << 16) | (3LL << 30));
    backend_.Pump();
}

bool ScenarioDriver::ClickNative(HWND button) {
    ::HWND native = backend_.windows().NativeOf(button);
    if (native == nullptr || !::IsWindowEnabled(native)) {
        return false;
    }
    ::SendMessageW(native, BM_CLICK, 0, 0);
    return true;
}

std::string ScenarioDriver::RunInputLine(const ScenarioLine& line, HWND active, HWND control) {
    NativeWindows& windows = backend_.windows();
    ::HWND window = windows.NativeOf(active);
    if (window == nullptr) {
        return "the active window \"" + scenario::WindowName(active) + "\" is not shown";
    }
    if (line.kind == LineKind::Key) {
        if (!platform::GetFocus() && !platform::GetActiveWindow()) {
            return scenario::NoFocusFault();
        }
        ::HWND focus = windows.NativeOf(platform::GetFocus());
        ::HWND target =
            focus != nullptr && ::GetAncestor(focus, GA_ROOT) == window ? focus : window;
        switch (line.key) {
            case KeyName::Enter:
                SendKey(target, VK_RETURN);
                break;
            case KeyName::Escape:
                SendKey(target, VK_ESCAPE);
                break;
            case KeyName::Tab:
                SendKey(target, VK_TAB);
                break;
            case KeyName::Backspace:
                SendKey(target, VK_BACK);
                break;
            case KeyName::Character: {
                const char c = line.text.empty() ? '0' : line.text[0];
                const ::SHORT key =
                    ::VkKeyScanW(static_cast<wchar_t>(static_cast<unsigned char>(c)));
                SendKey(target, static_cast<::WPARAM>(key & 0xFF));
                break;
            }
        }
        return "";
    }
    if (line.kind == LineKind::Close) {
        if (!scenario::TakesInput(active)) {
            return scenario::CannotCloseFault(active);
        }
        ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        backend_.Pump();
        return "";
    }
    ::HWND native = windows.NativeOf(control);
    if (native == nullptr) {
        return "control " + std::to_string(line.id) + " is not shown";
    }
    WindowView view = DescribeWindow(control);
    switch (line.kind) {
        case LineKind::Click:
            ::SendMessageW(native, BM_CLICK, 0, 0);
            return "";
        case LineKind::Check:
            if ((view.checked != 0) != line.on) {
                ::SendMessageW(native, BM_CLICK, 0, 0);
            }
            return "";
        case LineKind::Select: {
            const int index = scenario::FirstItemStarting(view.items, line.text);
            if (view.kind == ControlKind::ComboBox) {
                // Opens the list, moves to the item and takes it with Enter, all at once: a
                // list left open while the desktop delivers events would close when another
                // program's window comes to the front.
                ::SetFocus(native);
                ::SendMessageW(native, CB_SHOWDROPDOWN, TRUE, 0);
                ::SendMessageW(native, CB_SETCURSEL, static_cast<::WPARAM>(index), 0);
                ::SendMessageW(native, WM_KEYDOWN, VK_RETURN, 1);
                if (::SendMessageW(native, CB_GETDROPPEDSTATE, 0, 0)) {
                    ::SendMessageW(native, CB_SHOWDROPDOWN, FALSE, 0);
                }
            } else {
                // A click on the item.
                ::SendMessageW(native, LB_SETTOPINDEX, static_cast<::WPARAM>(index), 0);
                ::RECT item{};
                ::SendMessageW(native, LB_GETITEMRECT, static_cast<::WPARAM>(index),
                               reinterpret_cast<::LPARAM>(&item));
                const ::LPARAM at =
                    MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
                ::SendMessageW(native, WM_LBUTTONDOWN, MK_LBUTTON, at);
                ::SendMessageW(native, WM_LBUTTONUP, 0, at);
            }
            return "";
        }
        case LineKind::Type: {
            if (view.kind != ControlKind::Edit) {
                return scenario::RefusedFault(line);
            }
            // Into it, select all of it and type over it; the text goes to core at once, as the
            // person is done typing.
            ::SetFocus(native);
            backend_.Pump();
            TypeInto(native, dos::Wide(line.text));
            windows.CommitEdits();
            return "";
        }
        default:
            return "";
    }
}

bool ScenarioDriver::PressBoxButton(HWND box, int answer) {
    HWND button = platform::GetDlgItem(box, answer);
    return button && ClickNative(button);
}

bool ScenarioDriver::PressButton(HWND button) {
    return ClickNative(button);
}

void ScenarioDriver::AnswerSaveDialog(const OPENFILENAME& request,
                                      const std::function<scenario::DialogPick()>& pick) {
    ::HWND owner = backend_.windows().TopLevelNativeOf(request.hwndOwner);
    NativeWindows::SystemDialog open(backend_.windows());
    RunSaveDialog(request, owner, [&pick](::HWND dialog) {
        scenario::DialogPick picked = pick();
        if (!picked.chosen) {
            PostPress(dialog, IDCANCEL);
            return;
        }
        // The name field as the dialog itself fills it, for whichever of its two forms it has.
        const std::wstring path = dos::Wide(picked.linuxPath);
        for (int field : {kFileNameCombo, kFileNameEdit}) {
            ::SendMessageW(dialog, CDM_SETCONTROLTEXT, static_cast<::WPARAM>(field),
                           reinterpret_cast<::LPARAM>(path.c_str()));
        }
        PostPress(dialog, IDOK);
    });
}

std::optional<PrintDialogAnswer> ScenarioDriver::AnswerPrintDialog(
    const PRINTDLG& request, const std::function<scenario::DialogPick()>& pick) {
    ::HWND owner = backend_.windows().TopLevelNativeOf(request.hwndOwner);
    NativeWindows::SystemDialog open(backend_.windows());
    PrintDialogAnswer shown = RunPrintDialog(request, owner, [&pick](::HWND dialog) {
        scenario::DialogPick picked = pick();
        if (!picked.chosen) {
            PostPress(dialog, IDCANCEL);
            return;
        }
        if (::HWND copies = EditOf(dialog, kCopiesEdit)) {
            TypeInto(copies, std::to_wstring(picked.copies));
        }
        PostPress(dialog, IDOK);
    });
    if (request.Flags & PD_ENABLEPRINTTEMPLATE && shown.kind == PrintDialogAnswer::Failed) {
        return shown;  // the template is missing: the dialog never opened
    }
    return std::nullopt;
}

}  // namespace platform::win32
