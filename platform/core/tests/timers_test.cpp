/*
 * Checks how timers turn into WM_TIMER messages as the clock moves on. The clock is the fake
 * backend's, starting at 1000 and moving only when a test adds to it or scripts a wait, so the
 * results do not depend on real time. SetTimer starts a timer, GetMessage or PeekMessage delivers
 * it once it is due, and DispatchMessage calls its procedure if it has one.
 */
#include "core_test_support.h"

namespace platform::testing {
namespace {

class CoreTimersTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterLoggingClass();
        window = TopLevel("timed", WS_OVERLAPPED);
    }
    HWND window;
};

TEST_F(CoreTimersTest, ADueTimerArrivesAndGetMessageWaitsForItsDeadline) {
    ASSERT_EQ(SetTimer(window, 100, 2000, nullptr), 100u);
    fake.Wait(2000);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.wParam, 100);
    ASSERT_EQ(fake.waits.size(), 1u);
    // The backend is given the tick at which to wake, not a duration: the start at 1000 plus the
    // 2000 of the timer.
    EXPECT_EQ(fake.waits[0], std::optional<DWORD>(1000 + 2000));
}

TEST_F(CoreTimersTest, MissedTicksMergeIntoOne) {
    SetTimer(window, 1, 100, nullptr);
    fake.now += 1000;  // ten periods pass without the loop running
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // One more period brings the next tick, so the merged ones are neither made up for later nor
    // stop the timer.
    fake.now += 100;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(CoreTimersTest, PostedMessagesComeBeforeATimer) {
    SetTimer(window, 1, 0, nullptr);
    // Posted after the timer was set and still delivered first: timers get their turn only when no
    // posted message is waiting.
    PostMessage(window, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
}

TEST_F(CoreTimersTest, KilledTimersAndTimersOfDestroyedWindowsStop) {
    SetTimer(window, 1, 10, nullptr);
    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(KillTimer(window, 1));
    HWND other = TopLevel("other", WS_OVERLAPPED);
    SetTimer(other, 2, 10, nullptr);
    DestroyWindow(other);
    // Destroying the window has already removed its timer, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(other, 2));
    fake.now += 100;
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(CoreTimersTest, SettingAgainRestartsTheTimer) {
    SetTimer(window, 1, 100, nullptr);
    fake.now += 90;
    // Set again at 1090, the timer is due at 1190 instead of 1100. At 1180 it must still be
    // silent, and at 1190 it fires.
    SetTimer(window, 1, 100, nullptr);
    fake.now += 90;
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    fake.now += 10;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

// A timer procedure is a plain function and cannot capture, so it counts in a global, which the
// test resets first.
int g_ticks = 0;
void CountTick(HWND, UINT message, UINT, DWORD) {
    EXPECT_EQ(message, WM_TIMER);
    ++g_ticks;
}

TEST_F(CoreTimersTest, ATimerProcedureIsCalledByDispatchAndOnlyALiveOne) {
    g_ticks = 0;
    // Without a window the id passed in does not count: the core picks one, and two such timers
    // must get different ids.
    UINT id = SetTimer(nullptr, 0, 50, CountTick);
    ASSERT_NE(id, 0u);
    UINT second = SetTimer(nullptr, 0, 50, CountTick);
    EXPECT_NE(second, id);
    KillTimer(nullptr, second);
    fake.now += 50;
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, id);
    DispatchMessage(&msg);
    EXPECT_EQ(g_ticks, 1);
    // A message that claims to carry a procedure no timer has is not followed.
    MSG forged = msg;
    // The address is that of a real procedure, but this window has no timer that uses it. Dispatch
    // must check against the live timers before it calls through lParam, so the count stays at 1.
    forged.hwnd = window;
    forged.lParam = reinterpret_cast<LPARAM>(&CountTick);
    DispatchMessage(&forged);
    EXPECT_EQ(g_ticks, 1);
}

TEST_F(CoreTimersTest, SetTimerFailsWhenToldOrForABadWindow) {
    // The fault hits the second call alone; the ones before and after it succeed.
    InjectFault("settimer", 2);
    EXPECT_NE(SetTimer(window, 1, 10, nullptr), 0u);
    EXPECT_EQ(SetTimer(window, 2, 10, nullptr), 0u);
    EXPECT_NE(SetTimer(window, 3, 10, nullptr), 0u);
    EXPECT_EQ(SetTimer(HWND{0x2345}, 4, 10, nullptr), 0u);
    // The failed call must not leave a half-made timer behind.
    EXPECT_FALSE(KillTimer(window, 2));
}

TEST_F(CoreTimersTest, AFilteredGetMessageWaitsOnlyForItsOwnTimers) {
    HWND other = TopLevel("other", WS_OVERLAPPED);
    SetTimer(other, 1, 10, nullptr);
    SetTimer(window, 2, 500, nullptr);
    fake.Wait(500);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, window, 0, 0));
    EXPECT_EQ(msg.hwnd, window);
    ASSERT_EQ(fake.waits.size(), 1u);
    // The other window's timer is due at 1010 but could not satisfy this filter. Waking for it
    // would be useless, so the deadline is 1500.
    EXPECT_EQ(fake.waits[0], std::optional<DWORD>(1000 + 500));
}

TEST_F(CoreTimersTest, TickCountIsTheBackendsTime) {
    fake.now = 123456;
    EXPECT_EQ(GetTickCount(), 123456u);
}

}  // namespace
}  // namespace platform::testing
