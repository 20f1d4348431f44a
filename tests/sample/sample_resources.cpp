// Dialog "SAMPLE": a child of the main window.
#include "sample.h"

namespace sample {

using namespace platform;

// Must run before the dialog is created. Positions are in dialog units and have to stay within 220
// by 140: the lowest button row ends at 118 + 14 = 132.
void RegisterSampleResources() {
    DialogTemplate t;
    t.name = "SAMPLE";
    t.caption = "";
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.x = 0;
    t.y = 0;
    t.cx = 220;
    t.cy = 140;
    // WS_CHILD places the dialog inside the main window, and DS_SETFONT makes the font name and
    // size above count.
    t.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    // List order is also tab order. WS_GROUP starts a group that runs to the next WS_GROUP, so
    // Daily and Weekly exclude each other without touching Text and Table. A label stands just
    // before its field so that its mnemonic moves the focus there. SS_NOPREFIX keeps an ampersand
    // in the status text literal.
    t.controls = {
        {-1, ControlKind::GroupBox, "Period", 6, 4, 100, 38, 0},
        {IDC_DAILY, ControlKind::RadioButton, "&Daily", 12, 14, 80, 10, WS_GROUP | WS_TABSTOP},
        {IDC_WEEKLY, ControlKind::RadioButton, "&Weekly", 12, 26, 80, 10, 0},
        {-1, ControlKind::GroupBox, "Layout", 112, 4, 100, 38, WS_GROUP},
        {IDC_TEXT, ControlKind::RadioButton, "&Text", 118, 14, 80, 10, WS_GROUP | WS_TABSTOP},
        {IDC_TABLE, ControlKind::RadioButton, "T&able", 118, 26, 80, 10, 0},
        {-1, ControlKind::Static, "&Month:", 6, 50, 40, 8, SS_LEFT | WS_GROUP},
        {IDC_MONTH, ControlKind::ComboBox, "", 50, 48, 80, 60,
         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
        {-1, ControlKind::Static, "&Name:", 6, 66, 40, 8, SS_LEFT},
        {IDC_NAME, ControlKind::Edit, "", 50, 64, 80, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {IDC_STATUS, ControlKind::Static, "", 6, 84, 206, 10, SS_LEFT | SS_NOPREFIX},
        {IDOK, ControlKind::DefPushButton, "OK", 6, 100, 40, 14, WS_GROUP | WS_TABSTOP},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 50, 100, 40, 14, WS_TABSTOP},
        {IDC_ASK, ControlKind::PushButton, "&Ask", 94, 100, 40, 14, WS_TABSTOP},
        {IDC_COPY, ControlKind::PushButton, "&Copy", 138, 100, 40, 14, WS_TABSTOP},
        {IDC_HELP, ControlKind::PushButton, "&Help", 6, 118, 40, 14, WS_TABSTOP},
        {IDC_NOTES, ControlKind::PushButton, "&Notes", 50, 118, 40, 14, WS_TABSTOP},
        {IDC_INFO, ControlKind::PushButton, "&Info", 94, 118, 40, 14, WS_TABSTOP},
    };
    RegisterDialogTemplate(t);
}

}  // namespace sample
