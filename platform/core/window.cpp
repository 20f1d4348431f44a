// The window tree: creating and destroying windows, parents, owners and the lookups on them.
#include <algorithm>

#include "core.h"

namespace platform {
namespace core {
namespace {

// WS_CAPTION is made of two bits, and both must be set; a style with only WS_BORDER has no
// caption.
bool HasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

// Picks the list by the parent's record, so a child must be unlinked while its parent is still in
// the table.
void Unlink(Window& window) {
    CoreState& state = State();
    std::vector<HWND>* list = &state.topLevel;
    if (Window* parent = FindWindowRecord(window.parent)) {
        list = &parent->children;
    }
    list->erase(std::remove(list->begin(), list->end(), window.hwnd), list->end());
}

// Marks the whole subtree before WM_DESTROY goes out. From then on DestroyWindow on one of these
// windows returns at once, and TakesInput keeps them from being picked for activation. Owned
// windows are not marked here, since they go through a DestroyWindow of their own.
void MarkDestroying(HWND hwnd) {
    if (Window* window = FindWindowRecord(hwnd)) {
        window->destroying = true;
        for (HWND child : window->children) {
            MarkDestroying(child);
        }
    }
}

// WM_DESTROY goes to a window before its children, as on the original platform.
void SendDestroy(HWND hwnd) {
    if (FindWindowRecord(hwnd) == nullptr) {
        return;
    }
    CallProc(hwnd, WM_DESTROY, 0, 0);
    // Looked up again because the window procedure ran in between and the old pointer may no
    // longer be good.
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return;
    }
    std::vector<HWND> children = window->children;
    for (HWND child : children) {
        SendDestroy(child);
    }
}

// Children go out of the tables before their parent.
void Release(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return;
    }
    // A copy, because each Release of a child unlinks it from window->children while the loop
    // runs.
    std::vector<HWND> children = window->children;
    for (HWND child : children) {
        Release(child);
    }
    KillTimersOf(hwnd);
    PurgeMessagesOf(hwnd);
    CoreState& state = State();
    if (state.clipboard.owner == hwnd) {
        state.clipboard.owner = nullptr;
    }
    // The backend hears of the end while the record can still be looked up; the record is fetched
    // anew afterwards.
    TheBackend().WindowDestroyed(hwnd);
    window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return;
    }
    Unlink(*window);
    // No remaining top-level window may keep this handle as the focus to restore.
    for (HWND topLevel : state.topLevel) {
        if (Window* other = FindWindowRecord(topLevel); other && other->savedFocus == hwnd) {
            other->savedFocus = nullptr;
        }
    }
    state.windows.Remove(hwnd.value);
}

}  // namespace

Window* FindWindowRecord(HWND hwnd) {
    return State().windows.Find(hwnd.value);
}

// A window counts as a child of itself, which DestroyWindow relies on to see that the focus is on
// the window itself or below it.
bool IsChildOf(HWND child, HWND ancestor) {
    for (Window* window = FindWindowRecord(child); window != nullptr;
         window = FindWindowRecord(window->parent)) {
        if (window->hwnd == ancestor) {
            return true;
        }
    }
    return false;
}

HWND TopLevelOf(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    while (window != nullptr && window->parent) {
        Window* parent = FindWindowRecord(window->parent);
        if (parent == nullptr) {
            break;
        }
        window = parent;
    }
    return window ? window->hwnd : HWND{};
}

// One hidden, disabled or dying window on the way up is enough to block input. Owners are not part
// of this walk.
bool TakesInput(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return false;
    }
    for (; window != nullptr; window = FindWindowRecord(window->parent)) {
        if ((window->style & WS_VISIBLE) == 0 || (window->style & WS_DISABLED) != 0 ||
            window->destroying) {
            return false;
        }
    }
    return true;
}

// Prefers the owner, then walks the top-level list from its end back. Returns null when no other
// window can take input.
HWND NextActiveWindow(HWND leaving, HWND owner) {
    if (Window* o = FindWindowRecord(owner); o && !o->destroying && TakesInput(owner)) {
        return owner;
    }
    const std::vector<HWND>& topLevel = State().topLevel;
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
        Window* candidate = FindWindowRecord(*it);
        if (*it != leaving && candidate && !candidate->destroying && TakesInput(*it)) {
            return *it;
        }
    }
    return nullptr;
}

LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr || window->proc == nullptr) {
        return 0;
    }
    WNDPROC proc = window->proc;
    return proc(hwnd, message, wParam, lParam);
}

// Stores the record first, then runs prepare, then tells the backend and only then sends
// WM_CREATE, so that each step finds a window that can be looked up by its handle. Returns null
// when the class or a given parent is unknown, the table is full, or WM_CREATE is refused.
HWND CreateWindowInternal(const CreateParams& params, void (*prepare)(Window&, void*),
                          void* context) {
    CoreState& state = State();
    const WindowClass* wc = FindWindowClass(params.className);
    if (wc == nullptr) {
        return nullptr;
    }
    bool child = (params.style & WS_CHILD) != 0;
    HWND parent;
    HWND owner;
    if (child) {
        if (FindWindowRecord(params.parent) == nullptr) {
            return nullptr;
        }
        parent = params.parent;
    } else if (params.parent) {
        if (FindWindowRecord(params.parent) == nullptr) {
            return nullptr;
        }
        // The owner is a top-level window even when the caller passes a child.
        owner = TopLevelOf(params.parent);
    }

    auto record = std::make_unique<Window>();
    Window& window = *record;
    window.parent = parent;
    window.owner = owner;
    window.className = wc->name;
    window.proc = wc->wc.lpfnWndProc;
    window.text = params.title;
    window.style = params.style;
    window.id = child ? static_cast<std::int16_t>(params.id) : -1;  // ids are 16-bit words
    window.icon = wc->wc.hIcon;

    POINT screen = TheBackend().ScreenSize();
    int x = params.x, y = params.y, width = params.width, height = params.height;
    // The default in x also replaces y. On a 1024 by 768 screen a top-level window with all
    // defaults lands at 128, 96 with size 768 by 576; a child gets zeros.
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : screen.x / 8;
        y = child ? 0 : screen.y / 8;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : screen.x * 3 / 4;
        height = child ? 0 : screen.y * 3 / 4;
    }
    window.rect = RECT{x, y, x + width, y + height};

    WORD value = state.windows.Add(std::move(record));
    if (value == 0) {
        return nullptr;
    }
    HWND hwnd{value};
    Window* stored = FindWindowRecord(hwnd);
    stored->hwnd = hwnd;
    if (Window* p = FindWindowRecord(parent)) {
        p->children.push_back(hwnd);
    } else {
        state.topLevel.push_back(hwnd);
    }
    if (prepare != nullptr) {
        prepare(*stored, context);
    }
    TheBackend().WindowCreated(hwnd);

    CREATESTRUCT create;
    create.lpCreateParams = params.param;
    create.hInstance = params.instance;
    create.hMenu = static_cast<HMENU>(params.id);
    create.hwndParent = params.parent;
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.style = params.style;
    // These pointers lead into params, so a window procedure that wants the strings after
    // WM_CREATE has to copy them.
    create.lpszName = params.title.c_str();
    create.lpszClass = params.className.c_str();
    LRESULT created = CallProc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    // The procedure may have destroyed the window during WM_CREATE; its handle must not be
    // returned then.
    if (FindWindowRecord(hwnd) == nullptr) {
        return nullptr;
    }
    if (created == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!child && (params.style & WS_VISIBLE) != 0 && (params.style & WS_DISABLED) == 0) {
        ActivateWindow(hwnd);
    }
    return hwnd;
}

RECT ClientRectOf(const Window& window) {
    int caption = HasCaption(window.style) ? GetSystemMetrics(SM_CYCAPTION) : 0;
    int width = window.rect.right - window.rect.left;
    int height = window.rect.bottom - window.rect.top - caption;
    // A window lower than its caption gets height 0, not a negative one: height 10 with a caption
    // of 20 gives 0.
    return RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

POINT ClientOriginOnScreen(const Window& window) {
    RECT screen;
    GetWindowRect(window.hwnd, &screen);
    int caption = HasCaption(window.style) ? GetSystemMetrics(SM_CYCAPTION) : 0;
    return POINT{screen.left, screen.top + caption};
}

}  // namespace core

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    if (ShouldFail("createwindow") || className == nullptr) {
        return nullptr;
    }
    core::CreateParams params;
    params.className = className;
    params.title = title ? title : "";
    params.style = style;
    params.x = x;
    params.y = y;
    params.width = width;
    params.height = height;
    params.parent = parent;
    // Only the low 16 bits count, read as signed: 0xFFFF becomes -1.
    params.id = static_cast<int>(static_cast<std::int16_t>(menuOrId));
    params.param = param;
    params.instance = instance;
    return core::CreateWindowInternal(params);
}

BOOL DestroyWindow(HWND hwnd) {
    using namespace core;
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    // Reported as success, since the destruction is under way; this also ends the recursion when a
    // WM_DESTROY handler calls again.
    if (window->destroying) {
        return TRUE;
    }
    CoreState& state = State();
    bool topLevel = !window->parent;
    // Read now, as the record is gone after Release and both handles are needed for the focus and
    // activation at the end.
    HWND parent = window->parent;
    HWND owner = window->owner;
    MarkDestroying(hwnd);

    // Owned windows go first.
    if (topLevel) {
        // Collected first because each destruction takes an entry out of state.topLevel, which
        // would upset a loop over it.
        std::vector<HWND> owned;
        for (HWND other : state.topLevel) {
            if (Window* o = FindWindowRecord(other); o && o->owner == hwnd) {
                owned.push_back(other);
            }
        }
        for (HWND other : owned) {
            DestroyWindow(other);
        }
    }

    bool hadFocus = IsChildOf(state.focus, hwnd);
    bool wasActive = state.active == hwnd;
    if (hadFocus) {
        // The focus is cleared before WM_KILLFOCUS goes out, so the handler already finds no
        // window recorded as focused.
        HWND oldFocus = state.focus;
        state.focus = nullptr;
        CallProc(oldFocus, WM_KILLFOCUS, 0, 0);
        NotifyStateChanged(oldFocus);
    }
    if (wasActive) {
        state.active = nullptr;
    }

    SendDestroy(hwnd);
    Release(hwnd);

    if (hadFocus && !topLevel && FindWindowRecord(parent) &&
        !FindWindowRecord(parent)->destroying) {
        SetFocus(parent);
    }
    // A handler may have activated another window meanwhile; that choice stands.
    if (wasActive && !State().active) {
        if (HWND next = NextActiveWindow(hwnd, owner)) {
            ActivateWindow(next);
        }
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return core::FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    core::Window* window = core::FindWindowRecord(hwnd);
    if (window == nullptr) {
        return nullptr;
    }
    // As on the original platform, a popup's "parent" is its owner.
    return window->parent ? window->parent : window->owner;
}

}  // namespace platform
