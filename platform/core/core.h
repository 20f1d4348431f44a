// Platform core's own records and the helpers its files share. Nothing here is seen by the
// programs; backends see the state only through backend.h.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "handle_table.h"
#include "platform/backend.h"
#include "platform/text.h"

namespace platform::core {

// ---- Windows ----
struct ButtonState {
    int checked = 0;
    bool pushed = false;  // the mouse went down on it and has not come up yet
};

struct EditState {
    std::size_t limit = 30000;  // the platform's default when the program sets none
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;  // the caret sits here
};

struct ListState {
    std::vector<std::string> items;
    int selection = -1;
    std::uint32_t revision = 0;  // see WindowView::itemsRevision
    ItemsChange lastChange;
};

struct DialogState {
    DLGPROC proc = nullptr;
    const DialogTemplate* dialogTemplate = nullptr;
    std::unique_ptr<DialogTemplate> ownTemplate;  // a template the layer made (message boxes)
    std::string templateName;
    POINT baseUnits;
    bool modal = false;
    bool ended = false;
    int result = 0;
};

struct Window {
    HWND hwnd;
    HWND parent;
    HWND owner;
    std::string className;
    WNDPROC proc = nullptr;
    std::string text;
    DWORD style = 0;
    int id = -1;
    RECT rect;  // pixels; relative to the parent's client area, screen for top-level windows
    bool destroying = false;
    bool iconic = false;
    std::vector<HWND> children;  // creation order
    std::optional<ControlKind> kind;
    ButtonState button;
    EditState edit;
    ListState list;
    std::unique_ptr<DialogState> dialog;
    std::optional<MessageBoxInfo> messageBox;
    HWND savedFocus;  // top-level windows: the descendant that had the focus last
    HICON icon;
};

struct WindowClass {
    WNDCLASS wc;
    std::string name;
    std::string menuName;
};

// ---- Timers ----
struct Timer {
    HWND hwnd;
    UINT id = 0;
    UINT elapseMs = 0;
    TIMERPROC proc = nullptr;
    DWORD dueMs = 0;
};

// ---- Global memory ----
struct GlobalBlock {
    std::unique_ptr<unsigned char[]> bytes;
    DWORD size = 0;  // as requested
    UINT flags = 0;
    int lockCount = 0;
    bool ownedByClipboard = false;
};

// ---- Device contexts ----
struct DeviceContext {
    std::unique_ptr<PrinterDevice> device;
    ABORTPROC abortProc = nullptr;
    bool aborted = false;  // the abort procedure said stop
    int jobId = 0;
};

struct Atom {
    std::string name;
    int references = 0;
};

struct Icon {
    std::string name;
};

struct Brush {
    DWORD color = 0;
};

struct Clipboard {
    bool open = false;
    HWND owner;
    bool changed = false;
    std::map<UINT, HGLOBAL> blocks;
};

// All the program's state but its resources (templates and icons stay registered).
struct CoreState {
    HandleTable<Window> windows{HandleKind::Window};
    HandleTable<GlobalBlock> globals{HandleKind::Global};
    HandleTable<DeviceContext> dcs{HandleKind::Dc};
    HandleTable<Icon> icons{HandleKind::Icon};
    HandleTable<Icon> cursors{HandleKind::Cursor};
    HandleTable<Brush> brushes{HandleKind::Brush};
    std::vector<WindowClass> classes;
    std::vector<HWND> topLevel;  // creation order
    std::deque<MSG> queue;
    std::vector<MSG> dispatching;  // the messages DispatchMessage is handing on, innermost last
    bool quitPending = false;
    int quitCode = 0;
    int exitStatus = 0;  // SetExitStatus
    std::vector<Timer> timers;
    UINT nextTimerId = 1;
    std::map<ATOM, Atom> atoms;
    HWND focus;
    HWND active;
    bool shiftDown = false;  // as of the last keyboard message taken from the queue
    Clipboard clipboard;
    DWORD commDlgError = 0;
    int nextJobId = 1;
    bool builtinClassesRegistered = false;
};

CoreState& State();

// The backend in use; a quiet stand-in when none is set, so core never meets a null backend.
Backend& TheBackend();

// ---- Window helpers (window.cpp) ----
Window* FindWindowRecord(HWND hwnd);
bool IsChildOf(HWND child, HWND ancestor);  // child is ancestor or one of its descendants
HWND TopLevelOf(HWND hwnd);
bool TakesInput(HWND hwnd);  // visible and enabled, as are all its ancestors
void SetTextInternal(Window& window, const std::string& text);
void NotifyStateChanged(HWND hwnd);
// Gives the focus back to a top-level window that becomes active again.
void ActivateWindow(HWND topLevel);
// The window to activate when `leaving` stops being active: its owner if that can take input,
// else the newest top-level window that can; none when no window can.
HWND NextActiveWindow(HWND leaving, HWND owner);
RECT ClientRectOf(const Window& window);
POINT ClientOriginOnScreen(const Window& window);
LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void EnsureBuiltinClasses();
const WindowClass* FindWindowClass(const std::string& name);

// Creates a window without counting the "createwindow" fault (the dialog manager's controls).
// `prepare` runs on the new record before WM_CREATE.
struct CreateParams {
    std::string className;
    std::string title;
    DWORD style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent;
    int id = -1;
    void* param = nullptr;
    HINSTANCE instance;
};
HWND CreateWindowInternal(const CreateParams& params, void (*prepare)(Window&, void*) = nullptr,
                          void* context = nullptr);
// Copies text into a caller's buffer of `size` bytes, always zero-terminated; returns the
// number of bytes copied without the zero.
int CopyToBuffer(const std::string& text, LPSTR buffer, int size);
std::string ToUpperAscii(std::string text);

// ---- Queue helpers (message_queue.cpp) ----
enum class NextMessage { Message, Quit, InputEnded };
NextMessage WaitForMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
void PurgeMessagesOf(HWND hwnd);
// Whether a window procedure now runs for this message as DispatchMessage handed it on (it was
// posted), rather than because it was sent.
bool IsBeingDispatched(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Timers (timers.cpp) ----
bool TakeDueTimer(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);
// When the next timer that a GetMessage with these filters would take comes due.
std::optional<DWORD> NextTimerDue(HWND hwnd, UINT filterMin, UINT filterMax);
void KillTimersOf(HWND hwnd);
bool IsLiveTimerProc(HWND hwnd, UINT id, LPARAM proc);

// ---- Printing (gdi.cpp) ----
HDC AddPrinterDc(std::unique_ptr<PrinterDevice> device);

// ---- Memory (global_memory.cpp) ----
// Allocation of the layer's own blocks (common dialogs), outside the program's fault counting.
HGLOBAL AllocateBlock(UINT flags, DWORD bytes);
GlobalBlock* FindBlock(HGLOBAL block);
void FreeBlockInternal(HGLOBAL block);

}  // namespace platform::core
