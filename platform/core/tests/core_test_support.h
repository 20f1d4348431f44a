// What core's tests share: a fixture with a fresh core and the fake backend, a message log
// with sequence tables, and small builders for windows and dialog templates.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core.h"
#include "dos_bridge.h"
#include "fake_backend.h"

namespace platform::testing {

// ---- The message log ----
enum class Via { Sent, Posted };

// One message as a window or dialog procedure received it, with the way it got there.
struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    Via via;
};

// One row of a sequence table. The defaults describe a message that was sent, has to appear and
// may go to any window.
struct ExpectedMessage {
    UINT message;
    Via via = Via::Sent;
    bool optional = false;
    HWND hwnd{};  // none: any window
};

// A single log shared by the test files of the program, because window procedures are plain
// functions and cannot reach a fixture. CoreTest::SetUp empties it.
inline std::vector<LoggedMessage>& Log() {
    static std::vector<LoggedMessage> log;
    return log;
}

// A message counts as posted when the core is dispatching exactly this one from the queue, and as
// sent otherwise. It has to be called from inside the procedure, while that is still known.
inline void LogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Via via = core::IsBeingDispatched(hwnd, message, wParam, lParam) ? Via::Posted : Via::Sent;
    Log().push_back({hwnd, message, wParam, lParam, via});
}

// Gives names for failure output; a message not in the table comes out as its hexadecimal number,
// such as 0x401.
inline std::string MessageName(UINT message) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_DDE_INITIATE, "WM_DDE_INITIATE"},
        {WM_DDE_ACK, "WM_DDE_ACK"},
        {WM_DDE_EXECUTE, "WM_DDE_EXECUTE"},
        {WM_DDE_TERMINATE, "WM_DDE_TERMINATE"},
        {WM_USER, "WM_USER"},
    };
    auto it = names.find(message);
    if (it != names.end()) {
        return it->second;
    }
    std::ostringstream out;
    out << "0x" << std::hex << message;
    return out.str();
}

// Writes one line for each message, with the window in hexadecimal and wParam in decimal.
inline std::string Describe(const std::vector<LoggedMessage>& log) {
    std::ostringstream out;
    for (const LoggedMessage& m : log) {
        out << "  " << MessageName(m.message) << (m.via == Via::Posted ? " posted" : " sent")
            << " to " << std::hex << m.hwnd.value << std::dec << " wParam " << m.wParam << "\n";
    }
    return out.str();
}

// Compares the logged messages of the watched kinds with a table; optional rows may be
// missing. The whole log is printed on a mismatch.
inline void ExpectSequence(const std::set<UINT>& watched,
                           const std::vector<ExpectedMessage>& expected) {
    std::vector<LoggedMessage> seen;
    for (const LoggedMessage& m : Log()) {
        if (watched.count(m.message) != 0) {
            seen.push_back(m);
        }
    }
    // Index of the next seen message not yet matched by a row.
    std::size_t s = 0;
    bool ok = true;
    for (const ExpectedMessage& e : expected) {
        bool matches = s < seen.size() && seen[s].message == e.message && seen[s].via == e.via &&
                       (!e.hwnd || seen[s].hwnd == e.hwnd);
        // A row takes the message as soon as it matches, optional or not. An optional row placed
        // before a required one of the same kind therefore uses up the first such message, and the
        // required row needs a second.
        if (matches) {
            ++s;
        } else if (!e.optional) {
            ok = false;
            break;
        }
    }
    // Watched messages left over after the last row are a mismatch too.
    ok = ok && s == seen.size();
    EXPECT_TRUE(ok) << "messages seen:\n" << Describe(seen) << "whole log:\n" << Describe(Log());
}

inline LRESULT LoggingWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LogMessage(hwnd, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A dialog procedure that logs and then asks the test's handler (none: not handled).
using DialogHandler = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;
// The handler is shared by all dialogs that use LoggingDlgProc. SetUp clears it, so a fixture has
// to set its own after calling CoreTest::SetUp.
inline DialogHandler& Handler() {
    static DialogHandler handler;
    return handler;
}
inline BOOL LoggingDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LogMessage(hwnd, message, wParam, lParam);
    return Handler() ? Handler()(hwnd, message, wParam, lParam) : FALSE;
}

// ---- The fixture ----
// The tests' drive map: /c/... is C:, nothing else maps.
inline std::optional<std::string> FakeDosPath(const std::string& linuxPath) {
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    if (linuxPath.rfind("/c/", 0) != 0) {
        return std::nullopt;
    }
    std::string dos = "C:\\";
    // Drops the three characters of "/c/" and upper-cases the rest, so "/c/tallimo/report.txt"
    // becomes "C:\TALLIMO\REPORT.TXT". The cast to unsigned char is needed because toupper is
    // undefined for negative values.
    for (char c : linuxPath.substr(3)) {
        dos += c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return dos;
}

// Gives each test a reset core, an empty log and a backend of its own. A derived fixture that
// overrides SetUp has to call this one first.
class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCoreState();
        Log().clear();
        Handler() = nullptr;
        SetBackend(&fake);
        core::DosHooks hooks;
        hooks.toDosPath = FakeDosPath;
        hooks.currentPath = [] { return std::string("C:\\TALLIMO"); };
        core::SetDosHooks(hooks);
    }
    void TearDown() override {
        // The backend is a member of the fixture and dies with it, so the core must let go of it
        // here.
        SetBackend(nullptr);
        ResetCoreState();
        core::SetDosHooks({});
    }

    // A registered class whose procedure logs every message.
    void RegisterLoggingClass(const char* name = "logging", WNDPROC proc = LoggingWndProc) {
        WNDCLASS wc;
        wc.lpfnWndProc = proc;
        wc.lpszClassName = name;
        // A failed assertion here returns from this helper only; the test itself goes on.
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    HWND TopLevel(const char* title = "top", DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                  const char* className = "logging") {
        return CreateWindow(className, title, style, 10, 20, 300, 200, nullptr, 0, nullptr,
                            nullptr);
    }

    HWND Child(HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE,
               const char* className = "logging") {
        // For a child window the menu argument carries the control id.
        return CreateWindow(className, "", style, 1, 2, 30, 40, parent, static_cast<HMENU>(id),
                            nullptr, nullptr);
    }

    // Runs the program's kind of loop until GetMessage says stop; returns how many messages
    // it dispatched.
    int PumpUntilQuit() {
        int count = 0;
        MSG msg;
        // GetMessage returns zero for WM_QUIT, which is therefore neither dispatched nor counted.
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            ++count;
        }
        return count;
    }

    // Dispatches what is waiting now through a dialog's keyboard handling, without waiting.
    void PumpDialog(HWND dialog) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message IsDialogMessage has handled is already processed, and dispatching it again
            // would deliver it twice.
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }

    // Dispatches what is waiting now, without waiting.
    void PumpPending() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    FakeBackend fake;
};

// ---- Dialog templates ----
inline ControlTemplate Control(int id, ControlKind kind, const std::string& text, DWORD style = 0,
                               bool hidden = false) {
    // All controls get the same place and size, so tests have to address them by id and not by
    // position.
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.text = text;
    c.x = 10;
    c.y = 10;
    c.cx = 40;
    c.cy = 12;
    c.style = style;
    c.hidden = hidden;
    return c;
}

inline DialogTemplate Template(const std::string& name, std::vector<ControlTemplate> controls,
                               DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME) {
    // The default style has no WS_VISIBLE; a test that needs a visible dialog passes its own
    // style.
    DialogTemplate t;
    t.name = name;
    t.caption = "caption of " + name;
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.x = 20;
    t.y = 10;
    t.cx = 200;
    t.cy = 100;
    t.style = style;
    t.controls = std::move(controls);
    return t;
}

inline std::string TextOf(HWND hwnd) {
    // Text longer than 511 characters is cut off to leave room for the zero.
    char buffer[512];
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

}  // namespace platform::testing
