// Window classes: the program's own and the built-in control and dialog classes.
#include <cctype>

#include "controls.h"
#include "core.h"

namespace platform {
namespace core {
namespace {

constexpr ATOM kFirstClassAtom = 0xC000;

const WindowClass* FindClass(const std::string& name) {
    for (const WindowClass& wc : State().classes) {
        if (EqualsNoCase(wc.name, name)) {
            return &wc;
        }
    }
    return nullptr;
}

ATOM AddClass(const WNDCLASS& wc) {
    CoreState& state = State();
    WindowClass entry;
    entry.wc = wc;
    // The names are copied into the entry; entry.wc still holds the caller's pointers, which
    // GetClassInfo replaces with the copies.
    entry.name = wc.lpszClassName;
    entry.menuName = wc.lpszMenuName ? wc.lpszMenuName : "";
    state.classes.push_back(std::move(entry));
    // The atom is the base plus the position in the table. The six built-in classes go in first
    // and take 0xC000 to 0xC005, so the first class of the program's own gets 0xC006.
    return static_cast<ATOM>(kFirstClassAtom + state.classes.size() - 1);
}

}  // namespace

std::string ToUpperAscii(std::string text) {
    for (char& c : text) {
        // toupper needs a value in the range of unsigned char; a plain char above 0x7F could be
        // negative.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

void EnsureBuiltinClasses() {
    CoreState& state = State();
    if (state.builtinClassesRegistered) {
        return;
    }
    state.builtinClassesRegistered = true;
    const struct {
        const char* name;
        WNDPROC proc;
    } builtins[] = {
        {kButtonClass, ButtonProc},     {kStaticClass, StaticProc},
        {kEditClass, EditProc},         {kListBoxClass, ListBoxProc},
        {kComboBoxClass, ComboBoxProc}, {kDialogClass, DialogWindowProc},
    };
    for (const auto& builtin : builtins) {
        WNDCLASS wc;
        wc.lpfnWndProc = builtin.proc;
        wc.lpszClassName = builtin.name;
        AddClass(wc);
    }
}

const WindowClass* FindWindowClass(const std::string& name) {
    EnsureBuiltinClasses();
    return FindClass(name);
}

}  // namespace core

ATOM RegisterClass(const WNDCLASS* wc) {
    // Runs before the duplicate check so that a program cannot take the name of a built-in class.
    core::EnsureBuiltinClasses();
    if (ShouldFail("registerclass")) {
        return 0;
    }
    if (wc == nullptr || wc->lpfnWndProc == nullptr || wc->lpszClassName == nullptr ||
        wc->lpszClassName[0] == '\0' || core::FindClass(wc->lpszClassName) != nullptr) {
        return 0;
    }
    return core::AddClass(*wc);
}

// If the name is already registered, the existing class is used and the procedure given here is
// ignored; otherwise the class is added on the spot. An empty name or a null procedure gives null.
HWND CreatePeerWindow(const WNDCLASS& windowClass, LPCSTR title) {
    if (windowClass.lpfnWndProc == nullptr || windowClass.lpszClassName == nullptr ||
        windowClass.lpszClassName[0] == '\0') {
        return nullptr;
    }
    if (core::FindWindowClass(windowClass.lpszClassName) == nullptr) {
        core::AddClass(windowClass);
    }
    core::CreateParams params;
    params.className = windowClass.lpszClassName;
    params.title = title ? title : "";
    params.style = WS_OVERLAPPED;
    return core::CreateWindowInternal(params);
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
    if (className == nullptr || wc == nullptr) {
        return FALSE;
    }
    const core::WindowClass* found = core::FindWindowClass(className);
    if (found == nullptr) {
        return FALSE;
    }
    *wc = found->wc;
    // The strings belong to the class table, not to the caller, and the name has the spelling used
    // at registration: a query for "Logging" can give "logging".
    wc->lpszClassName = found->name.c_str();
    wc->lpszMenuName = found->menuName.empty() ? nullptr : found->menuName.c_str();
    return TRUE;
}

}  // namespace platform
