// The window procedures of the built-in control classes and of dialogs.
#pragma once

#include <vector>

#include "platform/win.h"

namespace platform::core {

inline constexpr const char* kButtonClass = "BUTTON";
inline constexpr const char* kStaticClass = "STATIC";
inline constexpr const char* kEditClass = "EDIT";
inline constexpr const char* kListBoxClass = "LISTBOX";
inline constexpr const char* kComboBoxClass = "COMBOBOX";
inline constexpr const char* kDialogClass = "#32770";

// A person picked item wParam in a list box or in a combo box's list. Posted by input::
// SelectPrefix after the click that focuses the control; private to the layer.
inline constexpr UINT kPickItemMessage = 0x03A0;

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The button type in the low four bits of a button's style.
inline DWORD ButtonType(DWORD style) {
    return style & 0x0F;
}
inline bool IsRadioType(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}
inline bool IsCheckType(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}
inline bool IsPushType(DWORD type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Sends WM_COMMAND with the control's id and a notification to the control's parent.
void NotifyParent(HWND control, WORD notification);
// The group of a control among its siblings: from the nearest WS_GROUP control at or before it
// up to the control before the next WS_GROUP one.
std::vector<HWND> GroupOf(HWND control);

}  // namespace platform::core
