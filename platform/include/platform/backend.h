// What platform core asks of a backend (headless or Qt), and what a backend may ask of core.
// Programs never include this header: it is the layer's inner seam.
//
// Core holds all state: windows, controls, the queue, timers, the clipboard's blocks. A backend
// shows that state, turns a person's or a script's input into the input calls below (which post
// into the program's queue exactly what the dialog manager would get), answers the modal common
// dialogs, provides time, and carries the events that leave the program (clipboard, exec, help,
// printing) to the desktop or to the transcript.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/gdi.h"
#include "platform/win.h"

namespace platform {

// ---- Fault injection: `fail WHAT [N]` ----
// The Nth call (1-based) of WHAT after the injection fails. Names: globalalloc, globallock,
// createdialog, createwindow, registerclass, settimer, clipboard (OpenClipboard),
// setclipboarddata, startdoc, startpage, textout, endpage, savedialog, printdialog, plus the DOS
// services' own names (see platform/dos). ShouldFail counts every call of WHAT.
void InjectFault(const std::string& what, int nth);
bool ShouldFail(const char* what);
void ClearFaults();

// ---- A printer, behind an HDC ----
class PrinterDevice {
  public:
    virtual ~PrinterDevice() = default;
    virtual TEXTMETRIC Metrics() = 0;
    virtual int DeviceCaps(int index) = 0;
    virtual bool StartDoc(const std::string& docName) = 0;
    virtual bool StartPage() = 0;
    virtual bool TextOut(int x, int y, const std::string& bytes) = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
    virtual void Deleted() = 0;  // DeleteDC
};

// ---- Answers of the common dialogs ----
struct SaveDialogAnswer {
    enum Kind { Chosen, Cancelled, Failed } kind = Cancelled;
    std::string linuxPath;  // Chosen: the file picked; core maps it to DOS and checks the buffer
    DWORD extendedError = 0xFFFF;  // Failed: CommDlgExtendedError's value
};

struct PrintDialogAnswer {
    enum Kind { Chosen, Cancelled, Failed } kind = Cancelled;
    int copies = 1;
    std::unique_ptr<PrinterDevice> printer;  // Chosen
    DWORD extendedError = 0xFFFF;            // Failed
};

// The program's own template a Print dialog is to be shown with: nullptr unless the request
// asks for one (PD_ENABLEPRINTTEMPLATE). One that is asked for but not named, or not registered,
// is an error the dialog fails with: `failed` then holds that answer.
const DialogTemplate* PrintTemplateOf(const PRINTDLG& request, PrintDialogAnswer* failed);

struct MessageBoxInfo {
    HWND owner;
    std::string text, caption;
    UINT type = 0;  // MB_ flags as given
};

// ---- The state of a window, as a backend reads it ----
// The last change of a list's items: one item inserted or deleted at `index`, or any other
// (emptied, or none yet).
struct ItemsChange {
    enum class Kind { Other, Inserted, Deleted } kind = Kind::Other;
    int index = -1;
};

struct WindowView {
    HWND hwnd;
    HWND parent;
    HWND owner;
    std::string className;
    std::string templateName;  // dialogs from templates, message boxes "#messagebox"; else ""
    int id = -1;               // controls
    std::optional<ControlKind> kind;
    std::string text;
    DWORD style = 0;
    bool visible = false;  // its own visibility flag
    bool enabled = true;
    int checked = 0;
    std::vector<std::string> items;  // empty unless asked for (DescribeWindow)
    int selection = -1;
    // Counts the changes of the items (0: never changed, so none); with the last change, a
    // backend that showed the revision before it follows by that change alone.
    std::uint32_t itemsRevision = 0;
    ItemsChange lastItemsChange;
    int limit = 0;                                     // edits; 0 = none
    std::size_t selectionStart = 0, selectionEnd = 0;  // edits: the selected characters
    RECT rect;  // pixels, relative to the parent's client area (screen for top-level windows)
    const DialogTemplate* dialogTemplate = nullptr;
    std::optional<MessageBoxInfo> messageBox;  // a message box window
    bool modal = false;
    HICON icon;            // top-level windows: their class's icon; SS_ICON statics: their icon
    bool focused = false;  // it has the focus
};
// withItems: whether `items` is filled (a long list is not copied for every change of it).
WindowView DescribeWindow(HWND hwnd, bool withItems = true);
// Item `index` of a list or combo box ("" when there is none).
std::string ListItemText(HWND hwnd, int index);
// A hidden top-level window of the backend's own (a DDE peer standing in for another program):
// registers the class unless it exists and creates the window, outside the program's fault
// counting ("registerclass", "createwindow"). nullptr when it cannot be made.
HWND CreatePeerWindow(const WNDCLASS& windowClass, LPCSTR title);
// A DDE peer's blocks, also outside the fault counting: a fixed shareable block holding `bytes`
// (and a zero after them; nullptr when it cannot be made), and the bytes of a live block
// (GlobalSize of them; nullopt for a handle that is no block).
HGLOBAL CreatePeerBlock(const std::string& bytes);
std::optional<std::string> PeerBlockBytes(HGLOBAL block);
std::vector<HWND> TopLevelWindows();          // in creation order
std::vector<HWND> ChildWindows(HWND parent);  // in creation (= template, = tab) order

// ---- A person's input, posted into the program's queue ----
namespace input {
bool Click(HWND control);                                    // mouse click on a button
bool SetCheck(HWND control, bool on);                        // click when the state differs
bool SelectPrefix(HWND control, const std::string& prefix);  // combo/list: first item so starting
bool Type(HWND edit, const std::string& text);               // replace the text, as typed
bool Key(WPARAM virtualKey, bool shift = false);             // to the window with the focus
// A character key outside an edit (a button's mnemonic): WM_CHAR, or WM_SYSCHAR with Alt.
bool Character(unsigned char ch, bool alt);
bool Close(HWND topLevel);  // system menu Close (WM_SYSCOMMAND, SC_CLOSE)
}  // namespace input

// ---- The backend ----
class Backend {
  public:
    virtual ~Backend() = default;

    // Time: milliseconds since start (virtual headless), today's date and the time of day.
    virtual DWORD NowMs() = 0;
    virtual DosDate Today() = 0;
    virtual DosTime TimeOfDay() = 0;

    // Called by GetMessage when the queue is empty: return once input may have been posted or
    // the deadline (NowMs scale; nullopt: none) has come. Returns false when no input will ever
    // come again and nothing is due (the backend then has already closed what it could).
    // PeekMessage, finding nothing, calls it once with the deadline NowMs(): deliver only input
    // that is already pending and let no time pass (the program is busy, e.g. printing).
    virtual bool WaitForInput(std::optional<DWORD> deadlineMs) = 0;

    // State changes, so the backend can show them (and headless record them).
    virtual void WindowCreated(HWND) {}
    virtual void WindowDestroyed(HWND) {}
    virtual void TextChanged(HWND) {}  // every WM_SETTEXT, and every character typed
    virtual void VisibilityChanged(HWND) {}
    virtual void StateChanged(HWND) {}  // checks, items, selection, enabled, focus, position
    // UpdateWindow, or RedrawWindow with RDW_UPDATENOW: the program wants the window painted now,
    // typically before work that does not return to the message loop for a while.
    virtual void PaintNow(HWND) {}
    virtual void MessageBoxOpened(HWND box, const MessageBoxInfo& info) = 0;
    virtual void MessageBoxClosed(HWND box, const MessageBoxInfo& info, int answer) = 0;

    // The common dialogs (request fields as the program filled them).
    virtual SaveDialogAnswer AskSaveFileName(const OPENFILENAME& request) = 0;
    virtual PrintDialogAnswer AskPrinter(const PRINTDLG& request) = 0;

    // What leaves the program.
    // The block handed to SetClipboardData: its bytes before the first zero, and its GlobalSize.
    virtual void ClipboardSet(UINT format, const std::string& bytes, DWORD blockSize) = 0;
    virtual UINT Exec(const std::string& commandLine, const std::string& dosDirectory) = 0;
    virtual BOOL Help(const std::string& file, UINT command, DWORD data) = 0;

    // The system as the program sees it.
    // Scripted runs say so in the scenario; else the layer's single-copy lock answers.
    virtual bool AnotherCopyRunning(const std::string& /*programName*/) { return false; }
    virtual DWORD Version() { return 0x0A03; }  // 3.10
    virtual WORD Ctl3dVersion() { return 0x0204; }
    virtual bool Ctl3dRegisterSucceeds() { return true; }
    // Dialog base units (pixels per 4 horizontal / 8 vertical dialog units) of a font.
    virtual POINT DialogBaseUnits(const std::string& fontName, int pointSize) = 0;
    virtual POINT ScreenSize() { return {1024, 768}; }

    // The program's WinMain has returned with this code (RunProgram calls it before the process
    // ends), so a backend that runs a scenario can write its ending events.
    virtual void ProgramEnded(int /*exitCode*/) {}
};

void SetBackend(Backend* backend);  // not owned
Backend* CurrentBackend();

// Forgets every window, class, message, timer, atom, memory block, device context, clipboard
// entry and injected fault, as at program start. Registered dialog templates and icons stay.
void ResetCoreState();

// The instance handle the layer gives the program (WinMain's first argument).
HINSTANCE ProgramInstance();

// ---- Helpers for drawing what core holds ----
// The & prefix rule of static texts (unless SS_NOPREFIX) and buttons: "&&" shows one "&", "&x"
// shows x underlined, a lone "&" at the end shows nothing.
struct MnemonicText {
    std::string text;    // what is shown
    int underline = -1;  // index in `text` of the underlined character, or -1
};
MnemonicText SplitMnemonic(const std::string& text);
std::string MnemonicDisplayText(const std::string& text);
struct WindowView;
// What a window shows as its text: the rule above for buttons and for static texts without
// SS_NOPREFIX; every other window's text as it is.
MnemonicText ShownText(const WindowView& view);

// An icon registered with RegisterIconResource, by name or by the handle LoadIcon gave.
struct IconResource {
    std::string name;
    const unsigned char* png = nullptr;
    std::size_t size = 0;
};
const IconResource* FindIconResource(const std::string& name);
const IconResource* FindIconResource(HICON icon);

// The status a process ends with when its WinMain returned `winMainValue` (see SetExitStatus).
int ProcessExitStatus(int winMainValue);

// Program entry, used by the programs' main(): runs WinMain on the chosen backend. With a usage
// text, --help prints it and --version the program's version, and the program does not start.
// `identity` names the program for its single-copy lock, whatever name its file was started
// under (tally is also installed as TALLO.EXE); without one, the file's name does.
int RunProgram(int argc, char** argv, const char* usage = nullptr, const char* identity = nullptr);
// What a program's main() calls: RunProgram with the program's arguments as the system gives
// them (on Windows from the wide command line, whatever argv holds).
int RunProgramMain(int argc, char** argv, const char* usage, const char* identity = nullptr);

}  // namespace platform
