/*
 * Writes a dialog description as the in-memory template the system's dialog functions read: a
 * header with the font, then one item per control. All of it is laid out in 16-bit words, and the
 * order of the pushes is the format itself.
 */
#include "common_dialogs.h"
#include "dialog_font.h"
#include "dos/host_win32.h"

namespace platform::win32 {
namespace {

// The predefined control classes, by their atoms.
::WORD ClassAtom(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
        case ControlKind::GroupBox:
            return 0x0080;
        case ControlKind::Edit:
            return 0x0081;
        case ControlKind::ListBox:
            return 0x0083;
        case ControlKind::ComboBox:
            return 0x0085;
        default:
            return 0x0082;  // static
    }
}

// The terminating zero is needed even for empty text, where it stands alone.
void Append(std::vector<::WORD>& out, const std::wstring& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Low word first: 0x50010000 becomes 0x0000, 0x5001.
void AppendLong(std::vector<::WORD>& out, ::DWORD value) {
    out.push_back(static_cast<::WORD>(value & 0xFFFF));
    out.push_back(static_cast<::WORD>(value >> 16));
}

}  // namespace

std::vector<::WORD> MemoryTemplate(const DialogTemplate& dialog) {
    std::vector<::WORD> out;
    // DS_SETFONT promises the point size and face name, which are therefore written every time
    // below. The dialog starts hidden.
    AppendLong(out, (dialog.style & ~WS_VISIBLE) | DS_SETFONT);
    AppendLong(out, 0);
    // Must equal the number of items that follow.
    out.push_back(static_cast<::WORD>(dialog.controls.size()));
    for (int value : {dialog.x, dialog.y, dialog.cx, dialog.cy}) {
        out.push_back(static_cast<::WORD>(value));
    }
    out.push_back(0);  // no menu
    out.push_back(0);  // the dialog class
    Append(out, dos::Wide(dialog.caption));
    out.push_back(static_cast<::WORD>(dialog.pointSize > 0 ? dialog.pointSize : 8));
    Append(out, ModernFace(dialog.fontName));
    for (const ControlTemplate& control : dialog.controls) {
        if (out.size() % 2 != 0) {
            out.push_back(0);  // each item starts on a DWORD boundary
        }
        ::DWORD style = WS_CHILD | (control.hidden ? 0u : WS_VISIBLE) | control.style;
        if (control.kind == ControlKind::DefPushButton) {
            style |= BS_DEFPUSHBUTTON;
        } else if (control.kind == ControlKind::Edit) {
            style |= ES_AUTOHSCROLL;
        }
        AppendLong(out, style);
        AppendLong(out, 0);
        for (int value : {control.x, control.y, control.cx, control.cy}) {
            out.push_back(static_cast<::WORD>(value));
        }
        out.push_back(static_cast<::WORD>(control.id));
        // 0xFFFF announces that the class is given as an atom, not as a name.
        out.push_back(0xFFFF);
        out.push_back(ClassAtom(control.kind));
        Append(out, dos::Wide(control.text));
        out.push_back(0);  // no creation data
    }
    return out;
}

}  // namespace platform::win32
