// Dialog "SAMPLE": a child of the main window.
#include "sample.h"

namespace sample {

using namespace platform;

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
    t.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    auto add = [&t](int id, ControlKind kind, const char* text, int x, int y, int cx, int cy,
                    DWORD style) {
        ControlTemplate c;
        c.id = id;
        c.kind = kind;
        c.text = text;
        c.x = x;
        c.y = y;
        c.cx = cx;
        c.cy = cy;
        c.style = style;
        t.controls.push_back(c);
    };
    add(-1, ControlKind::GroupBox, "Period", 6, 4, 100, 38, 0);
    add(IDC_DAILY, ControlKind::RadioButton, "&Daily", 12, 14, 80, 10, WS_GROUP | WS_TABSTOP);
    add(IDC_WEEKLY, ControlKind::RadioButton, "&Weekly", 12, 26, 80, 10, 0);
    add(-1, ControlKind::GroupBox, "Layout", 112, 4, 100, 38, WS_GROUP);
    add(IDC_TEXT, ControlKind::RadioButton, "&Text", 118, 14, 80, 10, WS_GROUP | WS_TABSTOP);
    add(IDC_TABLE, ControlKind::RadioButton, "T&able", 118, 26, 80, 10, 0);
    add(-1, ControlKind::Static, "&Month:", 6, 50, 40, 8, SS_LEFT | WS_GROUP);
    add(IDC_MONTH, ControlKind::ComboBox, "", 50, 48, 80, 60,
        CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    add(-1, ControlKind::Static, "&Name:", 6, 66, 40, 8, SS_LEFT);
    add(IDC_NAME, ControlKind::Edit, "", 50, 64, 80, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    add(IDC_STATUS, ControlKind::Static, "", 6, 84, 206, 10, SS_LEFT | SS_NOPREFIX);
    add(IDOK, ControlKind::DefPushButton, "OK", 6, 100, 40, 14, WS_GROUP | WS_TABSTOP);
    add(IDCANCEL, ControlKind::PushButton, "Cancel", 50, 100, 40, 14, WS_TABSTOP);
    add(IDC_ASK, ControlKind::PushButton, "&Ask", 94, 100, 40, 14, WS_TABSTOP);
    add(IDC_COPY, ControlKind::PushButton, "&Copy", 138, 100, 40, 14, WS_TABSTOP);
    add(IDC_HELP, ControlKind::PushButton, "&Help", 6, 118, 40, 14, WS_TABSTOP);
    add(IDC_NOTES, ControlKind::PushButton, "&Notes", 50, 118, 40, 14, WS_TABSTOP);
    add(IDC_INFO, ControlKind::PushButton, "&Info", 94, 118, 40, 14, WS_TABSTOP);
    RegisterDialogTemplate(t);
}

}  // namespace sample
