// The dialog window procedure, the default dialog processing and the dialog keyboard.
#include "controls.h"
#include "dialog.h"

namespace platform {
namespace core {
namespace {

// A push button of the dialog: the default one (BS_DEFPUSHBUTTON), or any.
Window* PushButtonOf(HWND dialog, HWND control) {
    Window* window = FindWindowRecord(control);
    if (window == nullptr || !IsChildOf(control, dialog) || window->className != kButtonClass ||
        !IsPushType(ButtonType(window->style))) {
        return nullptr;
    }
    return window;
}

Window* DefaultPushButton(HWND dialog) {
    for (HWND child : ChildWindows(dialog)) {
        Window* window = FindWindowRecord(child);
        if (window != nullptr && window->className == kButtonClass &&
            ButtonType(window->style) == BS_DEFPUSHBUTTON) {
            return window;
        }
    }
    return nullptr;
}

void SendCommand(HWND dialog, int id, HWND control) {
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control.value, BN_CLICKED));
}

// Enter: the focused push button, else the default push button, else IDOK. A disabled
// default button swallows the key.
void EnterPressed(HWND dialog) {
    if (Window* focused = PushButtonOf(dialog, GetFocus())) {
        if ((focused->style & WS_DISABLED) == 0) {
            SendCommand(dialog, focused->id, focused->hwnd);
            return;
        }
    }
    if (Window* fallback = DefaultPushButton(dialog)) {
        if ((fallback->style & WS_DISABLED) != 0) {
            MessageBeep(0);
            return;
        }
        SendCommand(dialog, fallback->id, fallback->hwnd);
        return;
    }
    SendCommand(dialog, IDOK, GetDlgItem(dialog, IDOK));
}

}  // namespace

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return 0;
    }
    DLGPROC proc = window->dialog ? window->dialog->proc : nullptr;
    if (message == WM_INITDIALOG) {
        // Here the answer means "give the focus to the first tab stop", not "handled".
        return proc ? proc(hwnd, message, wParam, lParam) : TRUE;
    }
    if (proc != nullptr) {
        if (BOOL handled = proc(hwnd, message, wParam, lParam)) {
            return handled;
        }
    }
    return DefDlgProc(hwnd, message, wParam, lParam);
}

}  // namespace core

// The default processing of dialogs. It does not call the dialog procedure (the dialog window
// procedure has done that already), so a dialog procedure may call it safely.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace core;
    Window* window = FindWindowRecord(dialog);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_CLOSE: {
            // Closing a dialog is pressing its Cancel button, unless that button is disabled.
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel)) {
                return 0;
            }
            PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel.value, BN_CLICKED));
            return 0;
        }
        case WM_SETFOCUS:
            if (HWND target = FocusTargetWithin(dialog)) {
                SetFocus(target);
            }
            return 0;
        case WM_NEXTDLGCTL: {
            HWND target = lParam != 0
                              ? HWND{wParam}
                              : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
            if (target && IsChildOf(target, dialog)) {
                SetFocus(target);
            }
            return 0;
        }
        default:
            return DefWindowProc(dialog, message, wParam, lParam);
    }
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    using namespace core;
    if (msg == nullptr || !IsWindow(dialog) || !msg->hwnd || !IsChildOf(msg->hwnd, dialog)) {
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN) {
        switch (msg->wParam) {
            case VK_TAB:
                TabPressed(dialog, State().shiftDown);
                return TRUE;
            case VK_RETURN:
                EnterPressed(dialog);
                return TRUE;
            case VK_ESCAPE:
                SendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
                return TRUE;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if (ArrowPressed(msg->hwnd, msg->wParam == VK_LEFT || msg->wParam == VK_UP)) {
                    return TRUE;
                }
                break;
            default:
                break;
        }
    }
    if (msg->message == WM_SYSCHAR ||
        (msg->message == WM_CHAR && TakesCharactersAsMnemonics(msg->hwnd))) {
        if (!MnemonicPressed(dialog, static_cast<unsigned char>(msg->wParam & 0xFF)) &&
            msg->message == WM_SYSCHAR) {
            MessageBeep(0);
        }
        return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

}  // namespace platform
