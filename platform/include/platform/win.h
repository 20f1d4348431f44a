// The window, message, dialog and control services the programs call, with the meanings and
// return values of the 16-bit platform they were written for. Programs include this header (and
// dos.h, gdi.h, commdlg.h, dde.h as needed) and nothing else of the layer.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

// ---- Messages ----
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSCHAR = 0x0106;  // a character typed with Alt held
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_DDE_FIRST = 0x03E0;
constexpr UINT WM_DDE_INITIATE = WM_DDE_FIRST;
constexpr UINT WM_DDE_TERMINATE = WM_DDE_FIRST + 1;
constexpr UINT WM_DDE_ACK = WM_DDE_FIRST + 4;
constexpr UINT WM_DDE_EXECUTE = WM_DDE_FIRST + 8;
constexpr UINT WM_USER = 0x0400;

constexpr WPARAM SC_CLOSE = 0xF060;

// Virtual keys the dialog manager understands.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
// The digit keys' virtual keys are their characters '0' to '9'.
constexpr WPARAM VK_NUMPAD0 = 0x60;
constexpr WPARAM VK_ADD = 0x6B;
constexpr WPARAM VK_SUBTRACT = 0x6D;
constexpr WPARAM VK_OEM_PLUS = 0xBB;  // the = and + key
constexpr WPARAM VK_OEM_MINUS = 0xBD;

// ---- Window styles ----
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX =
    0x00020000;  // same bit as WS_GROUP, meaningful on top-level windows
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;  // same bit as WS_TABSTOP, likewise
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr DWORD DS_ABSALIGN = 0x0001;  // x, y are screen coordinates, not the owner's client area
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_SETFONT = 0x0040;

constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;

constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ICON = 0x3;
constexpr DWORD SS_BLACKRECT = 0x4;
constexpr DWORD SS_BLACKFRAME = 0x7;
constexpr DWORD SS_WHITEFRAME = 0x9;
constexpr DWORD SS_NOPREFIX = 0x80;

constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_OEMCONVERT = 0x400;

constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD LBS_NOTIFY = 0x1;
constexpr DWORD LBS_SORT = 0x2;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x100;

constexpr DWORD CS_VREDRAW = 0x1;
constexpr DWORD CS_HREDRAW = 0x2;

constexpr int CW_USEDEFAULT = static_cast<int>(0x8000);

// ---- Notifications (HIWORD of WM_COMMAND's lParam; LOWORD is the control's window) ----
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_SETFOCUS = 0x100;
constexpr WORD EN_KILLFOCUS = 0x200;
constexpr WORD EN_CHANGE = 0x300;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// ---- Control messages ----
constexpr UINT EM_GETSEL = WM_USER + 0;  // returns MAKELONG(start, end)
constexpr UINT EM_SETSEL = WM_USER + 1;  // lParam MAKELPARAM(start, end); end 0xFFFF: to the end
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_SETSTYLE = WM_USER + 4;
constexpr UINT CB_GETEDITSEL = WM_USER + 0;
constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_FINDSTRING = WM_USER + 12;
constexpr UINT CB_SELECTSTRING = WM_USER + 13;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT LB_ADDSTRING = WM_USER + 1;
constexpr UINT LB_INSERTSTRING = WM_USER + 2;
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_SELECTSTRING = WM_USER + 13;
constexpr UINT LB_FINDSTRING = WM_USER + 16;

constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;

// ---- Dialog results and message boxes ----
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONHAND = MB_ICONSTOP;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// ---- Show states ----
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ALLCHILDREN = 0x0080;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;

constexpr int COLOR_WINDOW = 5;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// ---- Procedures ----
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

// What WM_CREATE's lParam points to during CreateWindow.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;  // CreateWindow's last argument
    HINSTANCE hInstance;
    HMENU hMenu = 0;
    HWND hwndParent;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
};

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

// ---- Dialog templates as data ----
// Positions and sizes are dialog units; the dialog manager converts them with the dialog font's
// base units. A control without an id uses -1.
enum class ControlKind {
    PushButton,
    DefPushButton,
    RadioButton,  // BS_AUTORADIOBUTTON unless `style` says BS_RADIOBUTTON
    CheckBox,     // BS_AUTOCHECKBOX unless `style` says BS_CHECKBOX
    GroupBox,
    Static,  // text; SS_LEFT / SS_CENTER / SS_RIGHT in `style`
    Frame,   // SS_BLACKFRAME, SS_WHITEFRAME, SS_BLACKRECT in `style`
    Icon,
    Edit,
    ComboBox,  // drop-down list; CBS_SORT in `style` sorts
    ListBox,   // LBS_SORT, LBS_NOTIFY in `style`
};

struct ControlTemplate {
    int id = -1;
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;  // WS_TABSTOP, WS_GROUP, WS_BORDER, WS_VSCROLL, WS_VISIBLE is implied unless
                      // `hidden`; plus the kind's own style bits
    bool hidden = false;
};

struct DialogTemplate {
    std::string name;  // the resource name or number as text: "200", "D_COMPRN", "D_DRIVE"
    std::string caption;
    std::string fontName;  // "MS Sans Serif", "Helv", "Arial"
    int pointSize = 8;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;  // WS_CHILD / WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU, DS_MODALFRAME ...
    std::vector<ControlTemplate> controls;
};

// Resources are registered by the program at static-initialization time (or before its first
// use); CreateDialog, DialogBox and LoadIcon find them by name.
void RegisterDialogTemplate(const DialogTemplate& dialogTemplate);
const DialogTemplate* FindDialogTemplate(LPCSTR name);
// An icon: PNG bytes of our own making, shown by the Qt backend.
void RegisterIconResource(LPCSTR name, const unsigned char* png, std::size_t size);

// ---- Windows ----
ATOM RegisterClass(const WNDCLASS* wc);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int showCommand);  // returns whether it was visible before
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns whether it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND GetParent(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, void* region, UINT flags);
int GetSystemMetrics(int index);
BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);  // nullptr instance + IDC_ARROW
extern const LPCSTR IDC_ARROW;
HBRUSH CreateSolidBrush(DWORD color);
DWORD GetSysColor(int index);
BOOL IsIconic(HWND hwnd);

// ---- Messages ----
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);  // hwnd 0xFFFF: broadcast
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);  // FALSE on WM_QUIT
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
constexpr HWND HWND_BROADCAST{0xFFFF};

// ---- Dialogs ----
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                   LPARAM initParam);
BOOL EndDialog(HWND dialog, int result);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void MessageBeep(UINT type);

// Procedure instances: on this platform a procedure is its own instance.
template <typename Proc>
Proc MakeProcInstance(Proc proc, HINSTANCE) {
    return proc;
}
template <typename Proc>
void FreeProcInstance(Proc) {}

// ---- Timers ----
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc);  // 0 on failure
BOOL KillTimer(HWND hwnd, UINT id);
DWORD GetTickCount();

// ---- Atoms ----
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);  // 0 on success
ATOM GlobalFindAtom(LPCSTR name);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// ---- Global memory ----
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // nullptr on success

// ---- Clipboard ----
constexpr UINT CF_TEXT = 1;
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);  // takes ownership of the block
BOOL CloseClipboard();

// ---- System ----
DWORD GetVersion();  // low byte: major, next byte: minor (3.10 gives 0x0A03)
UINT GetSystemDirectory(LPSTR buffer, UINT size);
UINT WinExec(LPCSTR commandLine, UINT showCommand);  // > 31 on success
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);

// Today's date and the time of day, as the layer sees them (the scenario's `date` headless).
struct DosDate {
    int year = 1980, month = 1, day = 1, dayOfWeek = 0;
};
struct DosTime {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};
DosDate GetDosDate();
DosTime GetDosTime();

// Fills a list box with drives (DDL_DRIVES | DDL_EXCLUSIVE: "[-c-]" entries, one per mapped
// letter) and a static text with the current drive and directory. pathSpec may name a drive or
// directory to make current first ("C:", "C:\\TALLIMO"); on return it holds the file pattern left.
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_DRIVES = 0x4000;
constexpr UINT DDL_EXCLUSIVE = 0x8000;
int DlgDirList(HWND dialog, LPSTR pathSpec, int listBoxId, int staticPathId, UINT fileType);
BOOL DlgDirSelect(HWND dialog, LPSTR buffer, int listBoxId);  // buffer of 128 bytes
// The selected entry in the form that makes it current ("C:" for "[-c-]", "name\\" for
// "[name]"), cut to size - 1 characters; TRUE for a drive or directory.
BOOL DlgDirSelectEx(HWND dialog, LPSTR buffer, int size, int listBoxId);

// ---- 3-D controls library stand-in ----
WORD Ctl3dGetVer();
BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dColorChange();
BOOL Ctl3dUnregister(HINSTANCE instance);

// ---- Process status (the layer's own: the 16-bit platform had none) ----
// A program that stops on an error at start names the status its process ends with, so that a
// shell or a desktop sees the failure. WinMain's value stays the program's own and is what a
// transcript records; a WinMain value other than 0 is the process's status whatever was set.
void SetExitStatus(int status);
// The statuses the programs name, alike in all of them (a scenario error ends with 70).
enum ExitStatus : int {
    EXIT_STATUS_NO_WINDOW = 1,        // a window or dialog could not be made
    EXIT_STATUS_COMMAND_LINE = 2,     // the command line was refused
    EXIT_STATUS_FILES_MISSING = 3,    // a file the program needs at start is not there
    EXIT_STATUS_ALREADY_RUNNING = 4,  // another copy runs
};

}  // namespace platform

// ---- Program entry ----
// Each program defines this; the layer's main() selects the backend, works out whether another
// copy runs (hPrevInstance non-null then), joins the command line's arguments with blanks and
// calls it. Its result is the process's exit code, unless it is 0 and the program has called
// SetExitStatus.
int WinMain(platform::HINSTANCE instance, platform::HINSTANCE prevInstance, const char* cmdLine,
            int showCommand);
