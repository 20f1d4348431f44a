// The dialog manager: dialogs built from templates, modeless and modal.
#include "dialog.h"

#include "controls.h"
#include "dialog_layout.h"

namespace platform {
namespace core {
namespace {

// What CreateDialogWindows hands through CreateWindowInternal's untyped context pointer to
// PrepareDialog. It lives on the caller's stack and points at the caller's extras, so it is good
// only during that call.
struct DialogSetup {
    const DialogTemplate* dialogTemplate;
    POINT baseUnits;
    bool modal;
    DialogExtras* extras;
};

// Attaches the dialog state to the new record. CreateDialogWindows dereferences that state as soon
// as CreateWindowInternal succeeds, so this must have run by then.
void PrepareDialog(Window& window, void* context) {
    auto* setup = static_cast<DialogSetup*>(context);
    auto state = std::make_unique<DialogState>();
    state->dialogTemplate = setup->dialogTemplate;
    state->templateName = setup->dialogTemplate->name;
    state->baseUnits = setup->baseUnits;
    state->modal = setup->modal;
    // The dialog takes over a template built for it, and the pointer is set again from the new
    // owner. Moving the unique_ptr leaves the template at the same address, so the caller's
    // reference to it stays good while the dialog lives.
    if (setup->extras->ownTemplate) {
        state->ownTemplate = std::move(setup->extras->ownTemplate);
        state->dialogTemplate = state->ownTemplate.get();
    }
    window.dialog = std::move(state);
    window.messageBox = setup->extras->messageBox;
}

struct ControlSetup {
    ControlKind kind;
    HICON icon;
};

void PrepareControl(Window& window, void* context) {
    auto* setup = static_cast<ControlSetup*>(context);
    window.kind = setup->kind;
    window.icon = setup->icon;
}

}  // namespace

// The remembered focus is kept on the top-level window, so for a child dialog it may lie outside
// the dialog and has to be checked. The dialog itself is refused because DefDlgProc calls this on
// WM_SETFOCUS to pass the focus on to a control.
HWND FocusTargetWithin(HWND dialog) {
    if (Window* top = FindWindowRecord(TopLevelOf(dialog))) {
        HWND saved = top->savedFocus;
        if (saved && saved != dialog && IsChildOf(saved, dialog) && TakesInput(saved)) {
            return saved;
        }
    }
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

HWND CreateDialogWindows(const DialogTemplate& dialogTemplate, HWND parent, DLGPROC proc,
                         LPARAM initParam, bool modal, bool show, DialogExtras extras) {
    POINT base = TheBackend().DialogBaseUnits(dialogTemplate.fontName, dialogTemplate.pointSize);
    DialogLayout layout = LayOutDialog(dialogTemplate, base);

    CreateParams params;
    params.className = kDialogClass;
    params.title = layout.caption;
    // Created hidden whatever the template says, so that it isn't seen before its controls exist
    // and WM_INITDIALOG has run; `show` decides at the end.
    params.style = layout.style & ~WS_VISIBLE;
    params.parent = parent;
    RECT rect = layout.rect;
    // With the owner's client area at (100, 50), a layout from left 10 to right 210 becomes 110 to
    // 310, the width staying 200. Child and DS_ABSALIGN dialogs keep the layout's coordinates.
    if ((layout.style & (WS_CHILD | DS_ABSALIGN)) == 0 && parent) {
        // A popup dialog is placed relative to its owner's client area.
        if (Window* owner = FindWindowRecord(parent)) {
            POINT origin = ClientOriginOnScreen(*owner);
            rect.left += origin.x;
            rect.right += origin.x;
            rect.top += origin.y;
            rect.bottom += origin.y;
        }
    }
    params.x = rect.left;
    params.y = rect.top;
    params.width = rect.right - rect.left;
    params.height = rect.bottom - rect.top;

    DialogSetup setup{&dialogTemplate, base, modal, &extras};
    HWND dialog = CreateWindowInternal(params, PrepareDialog, &setup);
    if (!dialog) {
        return nullptr;
    }
    // Set only now, so a message sent while the frame was being created finds no dialog procedure
    // and gets the default processing. Messages sent during the creation of the controls can
    // already reach it.
    FindWindowRecord(dialog)->dialog->proc = proc;

    for (const ControlLayout& control : layout.controls) {
        CreateParams c;
        c.className = control.className;
        c.title = control.text;
        c.style = control.style;
        c.x = control.rect.left;
        c.y = control.rect.top;
        c.width = control.rect.right - control.rect.left;
        c.height = control.rect.bottom - control.rect.top;
        c.parent = dialog;
        c.id = control.id;
        ControlSetup controlSetup{control.kind, nullptr};
        if (control.kind == ControlKind::Icon) {
            controlSetup.icon = LoadIcon(nullptr, control.text.c_str());
        }
        // One control that can't be created fails the whole dialog; destroying the frame keeps a
        // half-built one from staying behind.
        if (!CreateWindowInternal(c, PrepareControl, &controlSetup)) {
            DestroyWindow(dialog);
            return nullptr;
        }
    }

    HWND firstTab = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // The dialog procedure may destroy the dialog while handling this, so the record is looked up
    // afresh instead of using an earlier pointer.
    LRESULT focusDefault = CallProc(dialog, WM_INITDIALOG, firstTab.value, initParam);
    Window* window = FindWindowRecord(dialog);
    if (window == nullptr) {
        return nullptr;
    }
    if (focusDefault) {
        // Searched again rather than reusing firstTab, since WM_INITDIALOG may have hidden,
        // disabled or added controls.
        if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) {
            FocusFromKeyboard(first);
        }
    }
    // Moving the focus can run program code as well, hence another lookup before the record is
    // used.
    window = FindWindowRecord(dialog);
    if (window == nullptr) {
        return nullptr;
    }
    if (show && !window->dialog->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
    return FindWindowRecord(dialog) ? dialog : HWND{};
}

int RunModal(const DialogTemplate& dialogTemplate, HWND parent, DLGPROC proc, LPARAM initParam,
             DialogExtras extras, const ModalHooks& hooks) {
    // The parent may be a control or a child window; what gets disabled is the top-level window
    // around it. A parent for which none is found fails the call.
    HWND owner = parent ? TopLevelOf(parent) : HWND{};
    if (parent && !owner) {
        return -1;
    }
    // Created with `show` false, so that the owner is disabled before the dialog appears.
    HWND dialog = CreateDialogWindows(dialogTemplate, parent, proc, initParam, true, false,
                                      std::move(extras));
    if (!dialog) {
        return -1;
    }
    Window* window = FindWindowRecord(dialog);
    bool ownerDisabled = false;
    // If WM_INITDIALOG already called EndDialog, the dialog is not shown, the owner stays enabled
    // and the loop below stops at its first check.
    if (!window->dialog->ended) {
        // An owner that was already disabled, say by an outer modal dialog, is left alone and so
        // isn't enabled on the way out.
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            ownerDisabled = true;
        }
        ShowWindow(dialog, SW_SHOWNORMAL);
        if (hooks.shown && IsWindow(dialog)) {
            hooks.shown(dialog);
        }
    }

    for (;;) {
        // Checked before each wait: the last message may have ended or destroyed the dialog, and
        // waiting again would hold up the return until another message came.
        window = FindWindowRecord(dialog);
        if (window == nullptr || window->dialog->ended) {
            break;
        }
        MSG msg;
        NextMessage next = WaitForMessage(&msg, nullptr, 0, 0);
        if (next == NextMessage::Quit) {
            // The quit message belongs to the program's own loop: leave it for that one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (next == NextMessage::InputEnded) {
            break;
        }
        // IsDialogMessage dispatches what it accepts, so only messages it refuses, such as those
        // for other windows, are dispatched here. Doing both would deliver a message twice.
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    window = FindWindowRecord(dialog);
    // Read before the dialog is destroyed, because the result is stored in its record.
    int result = window != nullptr && window->dialog->ended ? window->dialog->result : 0;
    if (window != nullptr && hooks.ending) {
        hooks.ending(dialog, result);
    }
    // The owner is enabled before the dialog goes, so the focus can return to it.
    if (ownerDisabled && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
    }
    // Checked again because the ending hook or enabling the owner may have destroyed the dialog
    // already.
    if (IsWindow(dialog)) {
        DestroyWindow(dialog);
    }
    return result;
}

}  // namespace core

HWND CreateDialog(HINSTANCE, LPCSTR templateName, HWND parent, DLGPROC proc) {
    if (ShouldFail("createdialog")) {
        return nullptr;
    }
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateName);
    if (dialogTemplate == nullptr) {
        return nullptr;
    }
    // A modeless dialog appears at once only if its template has WS_VISIBLE; RunModal shows its
    // dialog without looking at that style.
    bool visible = (dialogTemplate->style & WS_VISIBLE) != 0;
    return core::CreateDialogWindows(*dialogTemplate, parent, proc, 0, false, visible);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, parent, proc, 0);
}

int DialogBoxParam(HINSTANCE, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    if (ShouldFail("createdialog")) {
        return -1;
    }
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateName);
    if (dialogTemplate == nullptr) {
        return -1;
    }
    return core::RunModal(*dialogTemplate, parent, proc, initParam);
}

// Only records the end and the result; RunModal's loop notices the flag after the current message
// and destroys the window. The dialog procedure can therefore go on using the dialog after this
// call, and a second call before then replaces the result.
BOOL EndDialog(HWND dialog, int result) {
    core::Window* window = core::FindWindowRecord(dialog);
    if (window == nullptr || !window->dialog) {
        return FALSE;
    }
    window->dialog->ended = true;
    window->dialog->result = result;
    return TRUE;
}

}  // namespace platform
