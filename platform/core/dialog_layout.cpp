/*
 * Turns a dialog template into pixel rectangles, window class names and final style bits, without
 * creating a window. LayOutDialog converts the dialog's own rectangle first, then takes the
 * controls in template order. For each one it gets class and style from ClassAndStyle and the
 * place from DialogUnitsToPixels, with the same base units as the dialog.
 */
#include "dialog_layout.h"

#include "controls.h"

namespace platform::core {
namespace {

// The class and the style bits each kind of control is made of.
void ClassAndStyle(const ControlTemplate& control, std::string* className, DWORD* style) {
    DWORD own = control.style;
    // The low four bits hold the button or static type; the bits above them are independent flags
    // and are carried over.
    DWORD type = own & 0x0F;
    auto button = [&](DWORD buttonType) {
        *className = kButtonClass;
        *style = (own & ~0x0FUL) | buttonType;
    };
    switch (control.kind) {
        case ControlKind::PushButton:
            button(BS_PUSHBUTTON);
            break;
        case ControlKind::DefPushButton:
            button(BS_DEFPUSHBUTTON);
            break;
        case ControlKind::RadioButton:
            // Only the plain type is kept as given. Whatever else the low bits hold, 0 included,
            // becomes the automatic type.
            button(type == BS_RADIOBUTTON ? BS_RADIOBUTTON : BS_AUTORADIOBUTTON);
            break;
        case ControlKind::CheckBox:
            button(type == BS_CHECKBOX ? BS_CHECKBOX : BS_AUTOCHECKBOX);
            break;
        case ControlKind::GroupBox:
            button(BS_GROUPBOX);
            break;
        case ControlKind::Static:
            *className = kStaticClass;
            *style = own;
            break;
        case ControlKind::Frame:
            *className = kStaticClass;
            *style = (type == SS_BLACKRECT || type == SS_BLACKFRAME || type == SS_WHITEFRAME)
                         ? own
                         : (own & ~0x0FUL) | SS_BLACKFRAME;
            break;
        case ControlKind::Icon:
            *className = kStaticClass;
            *style = (own & ~0x0FUL) | SS_ICON;
            break;
        case ControlKind::Edit:
            *className = kEditClass;
            *style = own;
            break;
        case ControlKind::ComboBox:
            *className = kComboBoxClass;
            *style = (own & ~0x0FUL) | CBS_DROPDOWNLIST;
            break;
        case ControlKind::ListBox:
            *className = kListBoxClass;
            *style = own;
            break;
    }
    *style |= WS_CHILD;
    // The hidden flag decides visibility alone, overriding a WS_VISIBLE bit in the template's
    // style.
    if (control.hidden) {
        *style &= ~WS_VISIBLE;
    } else {
        *style |= WS_VISIBLE;
    }
}

}  // namespace

RECT DialogUnitsToPixels(int x, int y, int cx, int cy, POINT base) {
    // Multiplying before dividing keeps the fraction until the end: x = 5 with base.x = 6 gives 30
    // / 4 = 7.
    int left = x * base.x / 4;
    int top = y * base.y / 8;
    // Width and height are rounded down apart from the origin, so equal sizes stay equal wherever
    // a control stands. With x = 5, cx = 5 and base.x = 6 the right edge is 7 + 7 = 14, not 60 / 4
    // = 15.
    return RECT{left, top, left + cx * base.x / 4, top + cy * base.y / 8};
}

DialogLayout LayOutDialog(const DialogTemplate& t, POINT baseUnits) {
    DialogLayout layout;
    layout.caption = t.caption;
    layout.style = t.style;
    layout.rect = DialogUnitsToPixels(t.x, t.y, t.cx, t.cy, baseUnits);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
    // border alone adds no caption height.
    if ((t.style & WS_CAPTION) == WS_CAPTION) {
        layout.rect.bottom += GetSystemMetrics(SM_CYCAPTION);
    }
    for (const ControlTemplate& control : t.controls) {
        ControlLayout c;
        ClassAndStyle(control, &c.className, &c.style);
        c.text = control.text;
        c.rect = DialogUnitsToPixels(control.x, control.y, control.cx, control.cy, baseUnits);
        c.id = control.id;
        c.kind = control.kind;
        layout.controls.push_back(std::move(c));
    }
    return layout;
}

}  // namespace platform::core
