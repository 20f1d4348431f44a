// The system as the program sees it: metrics, colours, stock objects, version, date and time,
// programs and help started from the program, and the 3-D controls stand-in.
#include "core.h"
#include "dos_bridge.h"

namespace platform {

// A string rather than a number, so LoadCursor can compare it as text and also use it as the name
// in the cursor table.
const LPCSTR IDC_ARROW = "#32512";

namespace core {
namespace {

// The caption height of the original platform on a 640x480 display.
constexpr int kCaptionHeight = 20;

// Names are compared without case, so loading the same name again gives the handle it already has
// and the table does not grow.
WORD FindOrAddNamed(HandleTable<Icon>& table, const std::string& name) {
    for (WORD handle : table.Handles()) {
        if (EqualsNoCase(table.Find(handle)->name, name)) {
            return handle;
        }
    }
    auto icon = std::make_unique<Icon>();
    icon->name = name;
    return table.Add(std::move(icon));
}

}  // namespace
}  // namespace core

int GetSystemMetrics(int index) {
    POINT screen = core::TheBackend().ScreenSize();
    switch (index) {
        case SM_CXSCREEN:
            return screen.x;
        case SM_CYSCREEN:
            return screen.y;
        case SM_CYCAPTION:
            return core::kCaptionHeight;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        default:
            return 0;
    }
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    if (name == nullptr || FindIconResource(std::string(name)) == nullptr) {
        return nullptr;
    }
    // The handle is filed under the registered name, which has lost its leading #, so "#200" and
    // "200" share one handle. DispatchMessage-style lookups by handle later go back through that
    // name.
    const IconResource* icon = FindIconResource(std::string(name));
    return HICON{core::FindOrAddNamed(core::State().icons, icon->name)};
}

// Succeeds just for the arrow, asked for without an instance; other cursors give a null handle.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance || name == nullptr || !EqualsNoCase(name, IDC_ARROW)) {
        return nullptr;
    }
    return HCURSOR{core::FindOrAddNamed(core::State().cursors, IDC_ARROW)};
}

// Unlike icons and cursors, brushes are not shared: two calls with the same colour add two table
// entries, each owned by the table.
HBRUSH CreateSolidBrush(DWORD color) {
    auto brush = std::make_unique<core::Brush>();
    brush->color = color;
    return HBRUSH{core::State().brushes.Add(std::move(brush))};
}

// These colours are greys with three equal colour bytes, so red and blue order does not matter
// here. An index without a case gets the middle grey.
DWORD GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
            return 0x00FFFFFF;
        case 8:   // window text
        case 18:  // button text
            return 0x00000000;
        case 15:  // button face
            return 0x00C0C0C0;
        default:
            return 0x00808080;
    }
}

void MessageBeep(UINT) {}

DWORD GetVersion() {
    return core::TheBackend().Version();
}

UINT WinExec(LPCSTR commandLine, UINT) {
    if (commandLine == nullptr) {
        // Callers of WinExec read results below 32 as failure, so 0 reports the null command as
        // one.
        return 0;
    }
    return core::TheBackend().Exec(commandLine, core::CurrentDosPath());
}

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    return core::TheBackend().Help(helpFile ? helpFile : "", command, data);
}

DosDate GetDosDate() {
    return core::TheBackend().Today();
}

DosTime GetDosTime() {
    return core::TheBackend().TimeOfDay();
}

WORD Ctl3dGetVer() {
    return core::TheBackend().Ctl3dVersion();
}

// Registration is the step the backend can make fail; the three calls below answer TRUE whatever
// came before and keep no state.
BOOL Ctl3dRegister(HINSTANCE) {
    return core::TheBackend().Ctl3dRegisterSucceeds() ? TRUE : FALSE;
}

BOOL Ctl3dAutoSubclass(HINSTANCE) {
    return TRUE;
}

BOOL Ctl3dColorChange() {
    return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE) {
    return TRUE;
}

}  // namespace platform
