// Timers. A due timer produces its WM_TIMER only when no posted message is waiting, and never
// more than one at a time: ticks missed meanwhile are merged, as on the original platform.
#include <algorithm>

#include "core.h"

namespace platform {
namespace core {
namespace {

// The signed difference keeps working when the millisecond counter wraps: due at 0xFFFFFFFB and
// now 5 give 10, so the timer is due. This holds as long as the two times lie less than 2^31 ms
// apart.
bool Due(const Timer& timer, DWORD now) {
    return static_cast<LONG>(now - timer.dueMs) >= 0;
}

std::vector<Timer>::iterator FindTimer(HWND hwnd, UINT id) {
    std::vector<Timer>& timers = State().timers;
    return std::find_if(timers.begin(), timers.end(),
                        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

bool TimerMessagesWanted(UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (WM_TIMER >= filterMin && WM_TIMER <= filterMax);
}

}  // namespace

// Fills msg from the matching timer that has been due longest; on a tie the earlier entry in the
// list wins. With remove false the due time stays, so the same tick can be found again.
bool TakeDueTimer(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    if (!TimerMessagesWanted(filterMin, filterMax)) {
        return false;
    }
    DWORD now = TheBackend().NowMs();
    std::vector<Timer>& timers = State().timers;
    Timer* chosen = nullptr;
    for (Timer& timer : timers) {
        if (!Due(timer, now) || (hwnd && !IsChildOf(timer.hwnd, hwnd))) {
            continue;
        }
        if (chosen == nullptr || static_cast<LONG>(timer.dueMs - chosen->dueMs) < 0) {
            chosen = &timer;
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    *msg = MSG{};
    msg->hwnd = chosen->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = static_cast<WPARAM>(chosen->id);
    msg->lParam = reinterpret_cast<LPARAM>(chosen->proc);
    msg->time = now;
    if (remove) {
        // Counted from now and not from the old due time, which is what merges missed ticks: a 100
        // ms timer due at 1000 and taken at 1350 is next due at 1450.
        chosen->dueMs = now + chosen->elapseMs;
    }
    return true;
}

std::optional<DWORD> NextTimerDue(HWND hwnd, UINT filterMin, UINT filterMax) {
    std::optional<DWORD> next;
    if (!TimerMessagesWanted(filterMin, filterMax)) {
        return next;
    }
    for (const Timer& timer : State().timers) {
        if (hwnd && !IsChildOf(timer.hwnd, hwnd)) {
            continue;
        }
        if (!next || static_cast<LONG>(timer.dueMs - *next) < 0) {
            next = timer.dueMs;
        }
    }
    return next;
}

void KillTimersOf(HWND hwnd) {
    std::vector<Timer>& timers = State().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

// Matches window, id and procedure together, so a procedure value is accepted only while a timer
// with exactly that value is set.
bool IsLiveTimerProc(HWND hwnd, UINT id, LPARAM proc) {
    auto it = FindTimer(hwnd, id);
    return it != State().timers.end() && reinterpret_cast<LPARAM>(it->proc) == proc;
}

}  // namespace core

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
    using namespace core;
    if (ShouldFail("settimer")) {
        return 0;
    }
    if (hwnd && FindWindowRecord(hwnd) == nullptr) {
        return 0;
    }
    CoreState& state = State();
    if (!hwnd) {
        // Timers without a window get an id of their own.
        do {
            // Zero is skipped because SetTimer returns it for failure, and ids in use are skipped
            // in case the counter comes round.
            id = state.nextTimerId++;
        } while (id == 0 || FindTimer(hwnd, id) != state.timers.end());
    }
    DWORD due = TheBackend().NowMs() + elapseMs;
    auto it = FindTimer(hwnd, id);
    if (it != state.timers.end()) {
        it->elapseMs = elapseMs;
        it->proc = proc;
        it->dueMs = due;
    } else {
        state.timers.push_back(Timer{hwnd, id, elapseMs, proc, due});
    }
    // A window's timer may have id 0; it stays stored under 0, and 1 is returned only so that
    // success does not look like failure.
    return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    using namespace core;
    auto it = FindTimer(hwnd, id);
    if (it == State().timers.end()) {
        return FALSE;
    }
    State().timers.erase(it);
    return TRUE;
}

DWORD GetTickCount() {
    return core::TheBackend().NowMs();
}

}  // namespace platform
