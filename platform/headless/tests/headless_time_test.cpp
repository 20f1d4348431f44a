// Virtual time: waits fire due timers in order; the date and time follow; a peek lets no time
// pass and reads nothing ahead.
#include <utility>

#include "session_fixture.h"

namespace platform::scenario::testing {
namespace {

std::vector<std::pair<UINT, DWORD>> g_ticks;  // timer id, time of the tick

// Records each tick with the virtual time at which it is handled, so a timer fired late or out of
// order shows in g_ticks.
LRESULT TickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        g_ticks.emplace_back(wParam, GetTickCount());
        return 0;
    }
    return QuitOnDestroy(hwnd, message, wParam, lParam);
}

TEST(HeadlessTime, WaitFiresEachDueTimerInOrderAtItsTime) {
    // The window procedures are plain functions that report through globals, so each test clears
    // what an earlier one may have left.
    g_ticks.clear();
    HeadlessResult result = RunHeadlessProgram("wait 1000\n", [] {
        HWND w = MakeWindow("Ticker", TickProc);
        SetTimer(w, 1, 300, nullptr);
        SetTimer(w, 2, 500, nullptr);
        return MessageLoop();
    });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    // Timer 1 repeats every 300 ms and timer 2 every 500. The tick at 1000 belongs to the wait, so
    // its end is included; timer 1 would next be due at 1200, beyond it.
    std::vector<std::pair<UINT, DWORD>> expected = {
        {1, 300}, {2, 500}, {1, 600}, {1, 900}, {2, 1000}};
    EXPECT_EQ(g_ticks, expected);
}

TEST(HeadlessTime, TimeStandsStillWithoutWait) {
    g_ticks.clear();
    HeadlessResult result = RunHeadlessProgram("dump\ndump\n", [] {
        HWND w = MakeWindow("Ticker", TickProc);
        // Due after 10 ms, but no line lets time pass, so it must not fire.
        SetTimer(w, 1, 10, nullptr);
        return MessageLoop();
    });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_TRUE(g_ticks.empty());
}

DosDate g_date;
DosTime g_time;

LRESULT ClockProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        // The timer would repeat; stopping it keeps the date and time of the first tick.
        KillTimer(hwnd, 1);
        g_date = GetDosDate();
        g_time = GetDosTime();
        return 0;
    }
    return QuitOnDestroy(hwnd, message, wParam, lParam);
}

TEST(HeadlessTime, TheDayBeginsAtNoonAndTurnsAtMidnight) {
    struct Case {
        DWORD elapse;
        DosDate date;
        DosTime time;
    };
    // 1 ms is less than a hundredth, so the clock still shows noon exactly. 3723450 ms is 1 hour,
    // 2 minutes, 3 seconds and 450 ms. 43200000 ms is 12 hours, which reaches midnight and, 1994
    // being no leap year, March 1. The weekdays are Monday (1) and Tuesday (2).
    const Case cases[] = {
        {1, {1994, 2, 28, 1}, {12, 0, 0, 0}},
        {3723450, {1994, 2, 28, 1}, {13, 2, 3, 45}},
        {43200000, {1994, 3, 1, 2}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapse);
        // Cleared for each case, so that a timer that does not fire cannot pass on the values of
        // the case before.
        g_date = {};
        g_time = {};
        HeadlessResult result =
            RunHeadlessProgram("date 1994-02-28\nwait " + std::to_string(c.elapse) + "\n", [&c] {
                // The interval equals the script's wait, so the timer comes due just as the wait
                // ends.
                SetTimer(MakeWindow("Clock", ClockProc), 1, c.elapse, nullptr);
                return MessageLoop();
            });
        ASSERT_EQ(result.status, 0) << result.Transcript();
        EXPECT_EQ(g_date.year, c.date.year);
        EXPECT_EQ(g_date.month, c.date.month);
        EXPECT_EQ(g_date.day, c.date.day);
        EXPECT_EQ(g_date.dayOfWeek, c.date.dayOfWeek);
        EXPECT_EQ(g_time.hour, c.time.hour);
        EXPECT_EQ(g_time.minute, c.time.minute);
        EXPECT_EQ(g_time.second, c.time.second);
        EXPECT_EQ(g_time.hundredths, c.time.hundredths);
    }
}

int g_clicks = 0;

BOOL ClickDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == 10) {
        // The count shows that the click came through once; PostQuitMessage then ends the
        // program's message loop.
        ++g_clicks;
        DestroyWindow(dialog);
        PostQuitMessage(0);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

void RegisterClickDialog() {
    DialogTemplate t;
    t.name = "CLICKS";
    t.caption = "Clicks";
    t.cx = 100;
    t.cy = 40;
    // WS_VISIBLE matters: CreateDialog would otherwise leave the dialog hidden, and a hidden
    // window takes no input.
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    ControlTemplate button;
    // The same id stands in the script's click line and in ClickDialogProc.
    button.id = 10;
    button.kind = ControlKind::PushButton;
    button.text = "Go";
    button.cx = 40;
    button.cy = 14;
    button.style = WS_TABSTOP;
    t.controls.push_back(button);
    RegisterDialogTemplate(t);
}

TEST(HeadlessTime, APeekReadsNoLineAndLetsNoTimePass) {
    g_clicks = 0;
    // Both start at values the checks below reject, so the test cannot pass if the program does
    // not run.
    int peeked = -1;
    DWORD timeAfterPeeks = 1;
    HeadlessResult result = RunHeadlessProgram("wait 500\nclick 10\n", [&] {
        RegisterClickDialog();
        HWND dialog = CreateDialog(ProgramInstance(), "CLICKS", nullptr, ClickDialogProc);
        MSG msg;
        peeked = 0;
        // The script's next line is a wait, so a peek that read ahead would move the clock to 500
        // or find a message.
        for (int i = 0; i < 3; ++i) {
            peeked += PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) ? 1 : 0;
        }
        timeAfterPeeks = GetTickCount();
        // GetMessage, unlike the peeks, lets the script go on: the wait passes, then the click
        // reaches the dialog.
        while (GetMessage(&msg, nullptr, 0, 0)) {
            if (!IsDialogMessage(dialog, &msg)) {
                DispatchMessage(&msg);
            }
        }
        return static_cast<int>(msg.wParam);
    });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_EQ(peeked, 0);
    EXPECT_EQ(timeAfterPeeks, 0u);
    EXPECT_EQ(g_clicks, 1);
}

TEST(HeadlessTime, DialogBaseUnitsFollowThePointSize) {
    Transcript transcript([](const std::string&) { return std::string(); });
    headless::HeadlessDriver driver;
    // Asked through the session, so this also covers its handing the question on to the driver.
    Session backend(Scenario{}, transcript, driver);
    EXPECT_EQ(backend.DialogBaseUnits("MS Sans Serif", 8).x, 6);
    EXPECT_EQ(backend.DialogBaseUnits("MS Sans Serif", 8).y, 13);
    // 6 * 10 / 8 is 7.5, which rounds up to 8; 13 * 10 / 8 is 16.25, which rounds down to 16.
    EXPECT_EQ(backend.DialogBaseUnits("Arial", 10).x, 8);
    EXPECT_EQ(backend.DialogBaseUnits("Arial", 10).y, 16);
    EXPECT_EQ(backend.DialogBaseUnits("Helv", 0).y, 13);  // no size given: 8 points
}

}  // namespace
}  // namespace platform::scenario::testing
