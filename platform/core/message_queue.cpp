// The program's one message queue: sending, posting, getting, peeking and dispatching.
#include <algorithm>

#include "controls.h"
#include "core.h"
#include "dde/dde_link.h"

namespace platform {
namespace core {
namespace {

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    if (filterMin == 0 && filterMax == 0) {
        return true;
    }
    return message >= filterMin && message <= filterMax;
}

bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!InRange(msg.message, filterMin, filterMax)) {
        return false;
    }
    return !hwnd || IsChildOf(msg.hwnd, hwnd);
}

// The Shift key's state goes with the keyboard messages, as the program takes them.
void NoteKeyState(const MSG& msg) {
    if (msg.wParam == VK_SHIFT && (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)) {
        State().shiftDown = msg.message == WM_KEYDOWN;
    }
}

bool TakePosted(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    std::deque<MSG>& queue = State().queue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (Matches(*it, hwnd, filterMin, filterMax)) {
            *msg = *it;
            if (remove) {
                queue.erase(it);
                NoteKeyState(*msg);
            }
            return true;
        }
    }
    return false;
}

bool TakeQuit(MSG* msg, bool remove) {
    CoreState& state = State();
    if (!state.quitPending) {
        return false;
    }
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(state.quitCode);
    msg->time = TheBackend().NowMs();
    if (remove) {
        state.quitPending = false;
    }
    return true;
}

// Posted messages first, then the quit message, then due timers.
bool TakeAny(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    return TakePosted(msg, hwnd, filterMin, filterMax, remove) || TakeQuit(msg, remove) ||
           TakeDueTimer(msg, hwnd, filterMin, filterMax, remove);
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = TheBackend().NowMs();
    State().queue.push_back(msg);
}

}  // namespace

namespace {

// While DDE partners in other processes may send something, the wait goes in slices of this
// length: their sockets are waited on in real time, then the backend has its turn. A headless
// run's virtual time so passes no faster than real time while a partner may answer.
constexpr DWORD kDdeSliceMs = 20;

// Waits on the DDE sockets, if any are open, for at most the time until the deadline (and no
// longer than a slice); the deadline the backend then waits for is cut to the slice. True when
// something came from a partner.
bool WaitOnDdeSockets(std::optional<DWORD>* deadline) {
    if (!dde::SocketsOpen()) {
        return false;
    }
    const DWORD now = TheBackend().NowMs();
    const DWORD sliceEnd = now + kDdeSliceMs;
    if (!*deadline || static_cast<LONG>(**deadline - sliceEnd) > 0) {
        *deadline = sliceEnd;
    }
    return dde::PollSockets(std::max<LONG>(0, static_cast<LONG>(**deadline - now)));
}

}  // namespace

NextMessage WaitForMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    for (;;) {
        if (TakeAny(msg, hwnd, filterMin, filterMax, true)) {
            return msg->message == WM_QUIT ? NextMessage::Quit : NextMessage::Message;
        }
        std::optional<DWORD> deadline = NextTimerDue(hwnd, filterMin, filterMax);
        if (WaitOnDdeSockets(&deadline)) {
            continue;
        }
        bool more = TheBackend().WaitForInput(deadline);
        if (!more) {
            if (TakeAny(msg, hwnd, filterMin, filterMax, true)) {
                return msg->message == WM_QUIT ? NextMessage::Quit : NextMessage::Message;
            }
            *msg = MSG{};
            msg->message = WM_QUIT;
            return NextMessage::InputEnded;
        }
    }
}

bool IsBeingDispatched(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::vector<MSG>& dispatching = State().dispatching;
    if (dispatching.empty()) {
        return false;
    }
    const MSG& top = dispatching.back();
    return top.hwnd == hwnd && top.message == message && top.wParam == wParam &&
           top.lParam == lParam;
}

void PurgeMessagesOf(HWND hwnd) {
    std::deque<MSG>& queue = State().queue;
    for (auto it = queue.begin(); it != queue.end();) {
        it = it->hwnd == hwnd ? queue.erase(it) : it + 1;
    }
}

}  // namespace core

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace core;
    if (hwnd == HWND_BROADCAST) {
        // Every top-level window, hidden ones too: this is how a DDE initiate reaches its peers,
        // whose answers arrive nested inside this loop.
        std::vector<HWND> targets = State().topLevel;
        for (HWND target : targets) {
            if (Window* window = FindWindowRecord(target); window && !window->destroying) {
                CallProc(target, message, wParam, lParam);
            }
        }
        // Then the servers of other programs; their answers arrive nested here too.
        if (message == WM_DDE_INITIATE) {
            dde::BroadcastInitiate(HWND(wParam), lParam);
        }
        return 0;
    }
    return CallProc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace core;
    if (hwnd == HWND_BROADCAST) {
        for (HWND target : State().topLevel) {
            Post(target, message, wParam, lParam);
        }
        return TRUE;
    }
    if (hwnd && FindWindowRecord(hwnd) == nullptr) {
        return FALSE;
    }
    Post(hwnd, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    core::CoreState& state = core::State();
    state.quitPending = true;
    state.quitCode = exitCode;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    MSG local;
    MSG* target = msg ? msg : &local;
    return core::WaitForMessage(target, hwnd, filterMin, filterMax) == core::NextMessage::Message
               ? TRUE
               : FALSE;
}

// Never blocks. When nothing is waiting it gives the backend one chance to deliver input that
// is already pending (WaitForInput with the deadline now), so a loop that only peeks, such as
// an abort procedure while printing, still sees a person's clicks.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    using namespace core;
    MSG local;
    MSG* target = msg ? msg : &local;
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (TakeAny(target, hwnd, filterMin, filterMax, remove)) {
        return TRUE;
    }
    if (dde::SocketsOpen()) {
        dde::PollSockets(0);
        if (TakeAny(target, hwnd, filterMin, filterMax, remove)) {
            return TRUE;
        }
    }
    TheBackend().WaitForInput(TheBackend().NowMs());
    return TakeAny(target, hwnd, filterMin, filterMax, remove) ? TRUE : FALSE;
}

// Keys that make characters post WM_CHAR, as the keyboard driver would.
BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN) {
        return FALSE;
    }
    switch (msg->wParam) {
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_SPACE:
            PostMessage(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam);
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT DispatchMessage(const MSG* msg) {
    using namespace core;
    if (msg == nullptr) {
        return 0;
    }
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only a procedure that a live timer was set with is ever called.
        if (!IsLiveTimerProc(msg->hwnd, msg->wParam, msg->lParam)) {
            return 0;
        }
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, TheBackend().NowMs());
        return 0;
    }
    if (!msg->hwnd) {
        return 0;
    }
    std::vector<MSG>& dispatching = State().dispatching;
    dispatching.push_back(*msg);
    LRESULT result = CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    dispatching.pop_back();
    return result;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace core;
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                SendMessage(hwnd, WM_CLOSE, 0, 0);
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SETTEXT:
            SetTextInternal(*window, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
            return TRUE;
        case WM_GETTEXT:
            return CopyToBuffer(window->text, reinterpret_cast<LPSTR>(lParam), wParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(window->text.size());
        case WM_ERASEBKGND:
            return 1;
        default:
            return 0;
    }
}

}  // namespace platform
