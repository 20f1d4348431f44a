/*
 * Drives the core's message calls from both ends: windows with a logging procedure receive
 * messages, and the tests compare what was logged, or read the MSG that GetMessage or PeekMessage
 * hands back. Sent messages run the window procedure at once, while posted ones wait in the core's
 * queue until a loop takes them out. Input comes from the fake backend, whose scripted steps run
 * when the core waits, or on a peek if a test asks for that. The log is shared by the windows of a
 * test, so several tests clear it after creating windows and before the part they check.
 */
#include "core_test_support.h"

namespace platform::testing {
namespace {

class CoreMessageQueueTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterLoggingClass();
    }
};

// A window procedure gets no context from the test, so the second window has to be reachable
// through a global. The test must set it before the first WM_USER is sent.
HWND g_peer;

// WM_USER asks the peer, which asks back: three levels of sending, each answering.
LRESULT Nesting(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before the switch, so that an outer message stands ahead of the ones it sends while
    // it is being handled.
    LogMessage(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_USER:
            // The sender passes its own handle in lParam, and the peer turns it back into an HWND
            // to know whom to ask in return.
            return 100 + SendMessage(g_peer, WM_USER + 1, 0, static_cast<LPARAM>(hwnd.value));
        case WM_USER + 1:
            return 10 + SendMessage(HWND{static_cast<WORD>(lParam)}, WM_USER + 2, 0, 0);
        case WM_USER + 2:
            return 1;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

TEST_F(CoreMessageQueueTest, SendInsideSendReturnsThroughEveryLevel) {
    RegisterLoggingClass("nesting", Nesting);
    HWND a = TopLevel("a", WS_OVERLAPPED, "nesting");
    g_peer = TopLevel("b", WS_OVERLAPPED, "nesting");
    // The innermost call returns 1, the peer makes it 10 + 1 = 11, and the first window 100 + 11 =
    // 111. Window a is entered a second time here, while its WM_USER is still running.
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 111);
    ExpectSequence({WM_USER, WM_USER + 1, WM_USER + 2}, {{WM_USER, Via::Sent, false, a},
                                                         {WM_USER + 1, Via::Sent, false, g_peer},
                                                         {WM_USER + 2, Via::Sent, false, a}});
    // A send never passes through the queue, so nothing may be left behind there.
    EXPECT_TRUE(core::State().queue.empty());
}

TEST_F(CoreMessageQueueTest, PostedMessagesArriveInOrderThroughTheLoop) {
    HWND a = TopLevel("a", WS_OVERLAPPED);
    HWND b = TopLevel("b", WS_OVERLAPPED);
    // Creating windows can log messages too, and the size check below counts every entry.
    Log().clear();
    EXPECT_TRUE(PostMessage(a, WM_USER, 1, 0));
    EXPECT_TRUE(PostMessage(b, WM_USER, 2, 0));
    EXPECT_TRUE(PostMessage(a, WM_USER, 3, 0));
    // A post to a handle that names no window is refused on the spot and leaves nothing in the
    // queue, so wParam 4 never reaches the log.
    EXPECT_FALSE(PostMessage(HWND{0x2001}, WM_USER, 4, 0));
    PumpUntilQuit();
    ExpectSequence({WM_USER}, {{WM_USER, Via::Posted, false, a},
                               {WM_USER, Via::Posted, false, b},
                               {WM_USER, Via::Posted, false, a}});
    ASSERT_EQ(Log().size(), 3u);
    // The expected sequence names only message, route and window, which are the same for the first
    // and third entries. The wParam proves that the later post to a really came last.
    EXPECT_EQ(Log()[2].wParam, 3);
}

TEST_F(CoreMessageQueueTest, MessagesOfADestroyedWindowAreDropped) {
    HWND a = TopLevel("a", WS_OVERLAPPED);
    HWND b = TopLevel("b", WS_OVERLAPPED);
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(b, WM_USER, 0, 0);
    // The message for a is already queued at this point, so destroying the window has to take it
    // out or make the loop pass over it.
    DestroyWindow(a);
    Log().clear();
    PumpUntilQuit();
    ExpectSequence({WM_USER}, {{WM_USER, Via::Posted, false, b}});
}

TEST_F(CoreMessageQueueTest, QuitComesAfterThePostedMessagesWithItsCode) {
    HWND a = TopLevel("a", WS_OVERLAPPED);
    // Quit is requested before the post and still arrives after it: it is held back until no
    // posted message is left, and its code 7 comes out as wParam.
    PostQuitMessage(7);
    PostMessage(a, WM_USER, 0, 0);
    MSG msg;
    EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
    EXPECT_TRUE(fake.waits.empty());  // nothing had to be waited for
}

TEST_F(CoreMessageQueueTest, GetMessageWaitsForInputAndEndsWhenNoneWillCome) {
    HWND a = TopLevel("a", WS_OVERLAPPED);
    // The step runs inside the first wait, so GetMessage must look at the queue again after
    // waiting to find this message.
    fake.Then([&] { PostMessage(a, WM_USER, 5, 0); });
    MSG msg;
    EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 5);
    // With the queue empty and no step left, the wait reports that nothing more will come, and
    // GetMessage ends the loop with WM_QUIT though nobody posted one. That makes two waits, one
    // for each call.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    ASSERT_EQ(fake.waits.size(), 2u);
    EXPECT_FALSE(fake.waits[0].has_value());  // no timer: no deadline
}

TEST_F(CoreMessageQueueTest, PeekNeverBlocksAndMayLeaveTheMessage) {
    HWND a = TopLevel("a", WS_OVERLAPPED);
    MSG msg;
    fake.Then([&] { PostMessage(a, WM_USER, 9, 0); });
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(fake.peeks, 1);
    EXPECT_EQ(fake.steps.size(), 1u);  // the fake runs no steps on a peek
    PostMessage(a, WM_USER, 1, 0);
    // PM_NOREMOVE reports the message but keeps it queued, so the next call finds the same one.
    // Only after PM_REMOVE does a peek come back empty.
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(CoreMessageQueueTest, PeekLetsTheBackendDeliverPendingInput) {
    HWND a = TopLevel("a", WS_OVERLAPPED);
    // With this set the fake runs its scripted step during the peek, so PeekMessage has to let the
    // backend act before it decides that there is nothing to return.
    fake.stepsOnPeek = true;
    fake.Then([&] { PostMessage(a, WM_USER, 2, 0); });
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2);
}

TEST_F(CoreMessageQueueTest, FiltersByWindowAndRange) {
    HWND a = TopLevel("a", WS_OVERLAPPED);
    HWND child = Child(a, 1);
    HWND b = TopLevel("b", WS_OVERLAPPED);
    PostMessage(b, WM_USER, 0, 0);
    PostMessage(child, WM_USER + 5, 0, 0);
    PostMessage(a, WM_USER + 9, 0, 0);
    MSG msg;
    // The message for b is the oldest but does not match. Of the two that do, the child's was
    // posted before a's own, so it comes first.
    ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, child);  // a window's filter takes its children's messages too
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 8, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 9);
    // Zero for both ends of the range means no limit. The message for b was passed over twice and
    // must still be in the queue.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.hwnd, b);
}

TEST_F(CoreMessageQueueTest, BroadcastReachesEveryTopLevelWindowButNoChild) {
    HWND a = TopLevel("a", WS_OVERLAPPED | WS_VISIBLE);
    HWND hidden = TopLevel("hidden", WS_OVERLAPPED);
    HWND child = Child(a, 1);
    Log().clear();
    // The send reaches both windows before the call returns, whereas the posted copies wait for
    // the loop; so the two sent entries precede the two posted ones.
    SendMessage(HWND_BROADCAST, WM_USER, 1, 0);
    PostMessage(HWND_BROADCAST, WM_USER, 2, 0);
    PumpUntilQuit();
    ExpectSequence({WM_USER}, {{WM_USER, Via::Sent, false, a},
                               {WM_USER, Via::Sent, false, hidden},
                               {WM_USER, Via::Posted, false, a},
                               {WM_USER, Via::Posted, false, hidden}});
    // Looks at the whole log and not just at WM_USER, which is why the log is cleared after the
    // child has been created.
    for (const LoggedMessage& m : Log()) {
        EXPECT_NE(m.hwnd, child);
    }
}

TEST_F(CoreMessageQueueTest, SystemCloseClosesAndCloseDestroys) {
    HWND a = TopLevel("a", WS_OVERLAPPED);
    // Only this one message is posted. Default processing turns it into a sent WM_CLOSE, and
    // default processing of that destroys the window.
    PostMessage(a, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpUntilQuit();
    EXPECT_FALSE(IsWindow(a));
    ExpectSequence({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY},
                   {{WM_SYSCOMMAND, Via::Posted}, {WM_CLOSE, Via::Sent}, {WM_DESTROY, Via::Sent}});
}

TEST_F(CoreMessageQueueTest, TranslateTurnsEnterIntoACharacter) {
    HWND a = TopLevel("a", WS_OVERLAPPED);
    MSG key;
    key.hwnd = a;
    key.message = WM_KEYDOWN;
    key.wParam = VK_RETURN;
    // The character is posted as a separate WM_CHAR and the key message stays as it was. The final
    // peek shows that the F1 call queued nothing.
    EXPECT_TRUE(TranslateMessage(&key));
    key.wParam = 0x70;  // F1 makes no character
    EXPECT_FALSE(TranslateMessage(&key));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CHAR);
    EXPECT_EQ(msg.wParam, '\r');
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(CoreMessageQueueTest, DispatchOfNothingDoesNothing) {
    MSG msg;
    // A fresh MSG names no window, so there is no procedure to call and the result is 0, as it is
    // for a null pointer.
    EXPECT_EQ(DispatchMessage(&msg), 0);
    EXPECT_EQ(DispatchMessage(nullptr), 0);
    EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace platform::testing
