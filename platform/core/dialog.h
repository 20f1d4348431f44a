// The dialog manager's inner steps, shared by CreateDialog, DialogBox and MessageBox.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core.h"

namespace platform::core {

struct DialogExtras {
    std::optional<MessageBoxInfo> messageBox;
    std::unique_ptr<DialogTemplate> ownTemplate;  // handed to the dialog, which keeps it
};

// Builds the dialog and its controls from the template, sends WM_INITDIALOG and sets the focus;
// shows the dialog when `show` (and EndDialog was not called meanwhile). nullptr on failure.
HWND CreateDialogWindows(const DialogTemplate& dialogTemplate, HWND parent, DLGPROC proc,
                         LPARAM initParam, bool modal, bool show, DialogExtras extras = {});

struct ModalHooks {
    std::function<void(HWND)> shown;        // the dialog is up, before its loop runs
    std::function<void(HWND, int)> ending;  // the loop is over, the dialog still exists
};

// Runs a dialog modally: its owner is disabled while it is open, and a nested loop dispatches
// the messages of every window until EndDialog. Returns EndDialog's result, 0 when the dialog
// went without one, -1 when it could not be created.
int RunModal(const DialogTemplate& dialogTemplate, HWND parent, DLGPROC proc, LPARAM initParam,
             DialogExtras extras = {}, const ModalHooks& hooks = {});

// The focus as the keyboard moves it: an edit that gets it has its whole text selected, so
// what is typed next replaces it.
void FocusFromKeyboard(HWND control);
// Tab (Shift+Tab when `backward`): the next tab stop; in a radio group, its checked button.
void TabPressed(HWND dialog, bool backward);
// An arrow key while `focus` has the focus (Up and Left are `backward`): the next button of its
// group takes the focus, round from the group's end; a radio button reached is also clicked.
// False when the focus is no button, so the key goes on to the control.
bool ArrowPressed(HWND focus, bool backward);
// A mnemonic letter: a button is pressed; a label or group box moves the focus to the first
// tab stop after it. False when no control of the dialog has that letter.
bool MnemonicPressed(HWND dialog, unsigned char ch);
// Whether a plain letter typed while `focus` has the focus is a mnemonic (buttons type nothing).
bool TakesCharactersAsMnemonics(HWND focus);

// The control that should get the focus inside a dialog: the one that had it last if it still
// can, else the first tab stop.
HWND FocusTargetWithin(HWND dialog);

}  // namespace platform::core
