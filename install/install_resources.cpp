/*
 * Describes the installer's dialog as data and registers it with the layer, together with the
 * icon. The lower part of the dialog holds two views in one place, the entry fields and the status
 * line, which ShowEntryView and ShowStatusView swap by control id.
 */
#include "install_resources.h"

#include "installer_state.h"

namespace install {

using namespace platform;

DialogTemplate MakeDriveDialogTemplate() {
    DialogTemplate t;
    t.name = "D_DRIVE";
    t.caption = kWindowTitle;
    t.fontName = "Arial";
    // With DS_SETFONT the positions and sizes below are dialog units that scale with this font, so
    // another font or size resizes the whole dialog.
    t.pointSize = 10;
    t.x = 44;
    t.y = 17;
    t.cx = 214;
    t.cy = 183;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;

    const auto text = ControlKind::Static;
    // Rows are not in reading order: the line at y 14 continues the one at y 6. The status line (y
    // 128 to 136) overlaps the text at y 124, so only one view may be visible at a time. Labels
    // share the id -1 and cannot be looked up singly; one that must change needs its own id. Id 1
    // is Windows' IDOK, while Cancel has its own id, not IDCANCEL.
    t.controls = {
        {IDC_TARGET, ControlKind::Edit, "", 60, 137, 94, 12,
         WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_OEMCONVERT},
        {1, ControlKind::PushButton, "OK", 42, 162, 38, 13, WS_TABSTOP},
        {IDC_CANCEL, ControlKind::PushButton, "Cancel", 133, 162, 38, 13, WS_TABSTOP},
        {-1, text, "      Tallimo files will be installed in the directory you", 15, 6, 197, 8,
         SS_LEFT},
        {IDC_ENTER_TEXT, text, "      Please enter the drive and directory in which to", 14, 115,
         188, 8, SS_LEFT},
        {IDC_PLACE_TEXT, text, "place Tallimo:", 16, 124, 102, 8, SS_LEFT},
        {IDC_DRIVES, ControlKind::ListBox, "", 6, 140, 38, 33,
         WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, true},
        {IDC_CURRENT_DIR, text, "text", 113, 148, 88, 8, SS_LEFT, true},
        {-1, text, "choose, and some sample data files will be created for", 15, 14, 197, 8,
         SS_LEFT},
        {-1, text, "trying out the Report program.  You will also be asked if ", 15, 22, 197, 8,
         SS_LEFT},
        {-1, text, "you want a Tallimo program group with icons for", 15, 30, 197, 8, SS_LEFT},
        {IDC_FRAME, ControlKind::Frame, "", 11, 112, 192, 45, SS_BLACKFRAME},
        {-1, text, "Tallimo, Tallimo Report, and its online Help.", 15, 38, 197, 8, SS_LEFT},
        {IDC_STATUS, text, "status", 21, 128, 180, 8, SS_LEFT, true},
        {-1, text, "UPGRADES:  If you select the directory that currently has", 15, 50, 197, 8,
         SS_LEFT},
        {-1, text, "Tallimo files, the old program files will be moved into", 15, 58, 197, 8,
         SS_LEFT},
        {-1, text, "a subdirectory named OLDTALLO.  Your data files will stay", 15, 66, 197, 8,
         SS_LEFT},
        {-1, text, "in the current directory to be used by Tallimo 1.22.", 15, 74, 197, 8, SS_LEFT},
        {-1, text, "Your existing program items (icons) for Tallimo and", 15, 82, 197, 8, SS_LEFT},
        {-1, text, "Tallimo Report can then be used to start the new version,", 15, 90, 197, 8,
         SS_LEFT},
    };
    return t;
}

// RegisterMainClass loads the icon by name, so this must also come before it.
void RegisterInstallResources() {
    RegisterDialogTemplate(MakeDriveDialogTemplate());
    RegisterInstallIcon();
}

}  // namespace install
