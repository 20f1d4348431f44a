/*
 * Exercises the window calls and checks three records of what happened: the messages logged by
 * window procedures, the notifications kept by the fake backend, and the state read back through
 * queries such as DescribeWindow and GetFocus. The fixture registers a logging class before each
 * test, and tests that need a special answer to WM_CREATE or WM_DESTROY register a further class.
 * Creating a window sends messages and may move the focus, so some tests clear the log or the
 * notifications just before the step they measure.
 */
#include <cstring>

#include "core_test_support.h"

namespace platform::testing {
namespace {

class CoreWindowTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterLoggingClass();
    }
};

// A window procedure is a plain function with no place for test state, so the value goes through
// this global. Only the pointer carried in the CREATESTRUCT is kept, because the structure itself
// is a local of the creating call and is gone once that returns.
void* g_createParam = nullptr;
LRESULT RememberCreateParam(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        g_createParam = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT RefuseCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LogMessage(hwnd, message, wParam, lParam);
    return message == WM_CREATE ? -1 : DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(CoreWindowTest, CreateWindowSendsCreateWithTheParameterAndTellsTheBackend) {
    RegisterLoggingClass("remember", RememberCreateParam);
    int marker = 0;
    HWND hwnd =
        CreateWindow("REMEMBER", "title", WS_OVERLAPPED, 1, 2, 3, 4, nullptr, 0, nullptr, &marker);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(g_createParam, &marker);
    EXPECT_EQ(fake.Count("created", hwnd), 1);
    EXPECT_EQ(TextOf(hwnd), "title");
    WindowView view = DescribeWindow(hwnd);
    EXPECT_EQ(view.className, "remember");
    EXPECT_EQ(view.rect.left, 1);
    EXPECT_EQ(view.rect.bottom, 6);
}

TEST_F(CoreWindowTest, CreateReturningMinusOneDestroysTheWindow) {
    RegisterLoggingClass("refuse", RefuseCreate);
    HWND hwnd =
        CreateWindow("refuse", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
    EXPECT_FALSE(hwnd);
    EXPECT_TRUE(TopLevelWindows().empty());
    // The backend hears of the window before WM_CREATE is sent, so a refused window is still
    // reported once as created and then once as destroyed.
    EXPECT_EQ(fake.Count("created"), 1);
    EXPECT_EQ(fake.Count("destroyed"), 1);
    ExpectSequence({WM_CREATE, WM_DESTROY}, {{WM_CREATE}, {WM_DESTROY}});
}

TEST_F(CoreWindowTest, UnknownClassOrBadParentFails) {
    EXPECT_FALSE(CreateWindow("nosuch", "", 0, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr));
    EXPECT_FALSE(Child(HWND{0x1234}, 5));
    EXPECT_FALSE(Child(nullptr, 5));
}

TEST_F(CoreWindowTest, StaleHandleIsRefusedEvenAfterItsSlotIsReused) {
    HWND first = TopLevel();
    ASSERT_TRUE(DestroyWindow(first));
    // Enough windows to come round to the first one's slot again.
    std::vector<HWND> later;
    // These kMaxSlots windows fill the table completely. The last one gets the first one's index
    // bits, yet its whole handle value differs, which is what lets the old handle be told from the
    // new.
    for (int i = 0; i < core::kMaxSlots; ++i) {
        HWND hwnd = TopLevel("later", WS_OVERLAPPED);
        ASSERT_TRUE(hwnd) << i;
        ASSERT_NE(hwnd, first);
        later.push_back(hwnd);
    }
    EXPECT_EQ(later.back().value & core::kIndexMask, first.value & core::kIndexMask);
    EXPECT_FALSE(TopLevel("one too many", WS_OVERLAPPED));

    // Filled with x so that the empty string checked below proves that a failed GetWindowText
    // still writes the terminator.
    char buffer[8] = "xxxxxxx";
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(SetWindowText(first, "no"));
    EXPECT_EQ(GetWindowText(first, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(ShowWindow(first, SW_SHOW));
    EXPECT_FALSE(EnableWindow(first, FALSE));
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_EQ(SendMessage(first, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(first, WM_USER, 0, 0));
    // The window now in that slot keeps its own text, so the SetWindowText through the stale
    // handle did not reach it.
    EXPECT_EQ(TextOf(later.back()), "later");
}

TEST_F(CoreWindowTest, HandlesOfAnotherKindAreRefused) {
    HWND hwnd = TopLevel();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_TRUE(block);
    // The checks below mean something only if the two numbers differ; with equal values IsWindow
    // would rightly accept the block's number.
    ASSERT_NE(hwnd.value, block.value);
    EXPECT_FALSE(IsWindow(HWND{block.value}));
    EXPECT_EQ(GlobalLock(HGLOBAL{hwnd.value}), nullptr);
    EXPECT_EQ(GlobalSize(HGLOBAL{hwnd.value}), 0u);
    EXPECT_EQ(GlobalFree(HGLOBAL{hwnd.value}), HGLOBAL{hwnd.value});
    EXPECT_EQ(StartPage(HDC{hwnd.value}), SP_ERROR);
    EXPECT_FALSE(DeleteDC(HDC{block.value}));
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(GlobalSize(block), 16u);
}

// Two orders are checked on one tree. WM_DESTROY goes down, parent before children, while the
// backend's notifications come up, children before parent: the messages run top, child, grandchild
// and the notifications grandchild, child, top. The owned popup goes through both stages before
// top gets its WM_DESTROY.
TEST_F(CoreWindowTest, DestroyGoesToOwnedWindowsFirstThenParentBeforeChildren) {
    HWND top = TopLevel("top");
    HWND child = Child(top, 1);
    HWND grandchild = Child(child, 2);
    HWND sibling = Child(top, 3);
    HWND owned = CreateWindow("logging", "owned", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, child, 0,
                              nullptr, nullptr);
    ASSERT_TRUE(owned);
    EXPECT_EQ(DescribeWindow(owned).owner, top);  // the owner is the top-level window
    Log().clear();
    fake.notifications.clear();

    ASSERT_TRUE(DestroyWindow(top));
    ExpectSequence({WM_DESTROY}, {{WM_DESTROY, Via::Sent, false, owned},
                                  {WM_DESTROY, Via::Sent, false, top},
                                  {WM_DESTROY, Via::Sent, false, child},
                                  {WM_DESTROY, Via::Sent, false, grandchild},
                                  {WM_DESTROY, Via::Sent, false, sibling}});
    std::vector<HWND> destroyed;
    for (const Notification& n : fake.notifications) {
        if (n.what == "destroyed") {
            destroyed.push_back(n.hwnd);
        }
    }
    EXPECT_EQ(destroyed, (std::vector<HWND>{owned, grandchild, child, sibling, top}));
    for (HWND hwnd : {top, child, grandchild, sibling, owned}) {
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

// The inner DestroyWindow finds the window already marked as being destroyed and returns without
// sending anything, so this procedure does not call itself without end.
LRESULT DestroyAgainOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        LogMessage(hwnd, message, wParam, lParam);
        EXPECT_TRUE(IsWindow(hwnd));  // still there while it hears of its end
        DestroyWindow(hwnd);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(CoreWindowTest, DestroyingAgainFromWmDestroyDoesNothingMore) {
    RegisterLoggingClass("again", DestroyAgainOnDestroy);
    HWND hwnd = TopLevel("x", WS_OVERLAPPED, "again");
    EXPECT_TRUE(DestroyWindow(hwnd));
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(CoreWindowTest, VisibilityNeedsEveryAncestor) {
    HWND top = TopLevel("top", WS_OVERLAPPED);
    HWND child = Child(top, 1);
    EXPECT_FALSE(IsWindowVisible(child));
    // ShowWindow returns whether the window was visible before, not whether it worked, hence false
    // here and true for the child below.
    EXPECT_FALSE(ShowWindow(top, SW_SHOWNORMAL));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_TRUE(IsWindowVisible(top));
    // Showing top made the child visible without a notification or WM_SHOWWINDOW of its own; the
    // single one comes from hiding it.
    EXPECT_EQ(fake.Count("visibility", child), 1);
    ExpectSequence({WM_SHOWWINDOW}, {{WM_SHOWWINDOW, Via::Sent, false, top},
                                     {WM_SHOWWINDOW, Via::Sent, false, child}});
}

TEST_F(CoreWindowTest, EnableWindowReportsThePreviousStateAndDisablingDropsTheFocus) {
    HWND top = TopLevel();
    HWND child = Child(top, 1);
    SetFocus(child);
    EXPECT_FALSE(EnableWindow(top, FALSE));  // was enabled
    EXPECT_TRUE(EnableWindow(top, FALSE));   // was disabled already
    EXPECT_FALSE(GetFocus());
    EXPECT_TRUE(IsWindowEnabled(child));  // its own flag stays
    // TakesInput walks up the parents, so the child is blocked by the disabled top although its
    // own flag says enabled.
    EXPECT_FALSE(core::TakesInput(child));
    EXPECT_TRUE(EnableWindow(top, TRUE));
    EXPECT_TRUE(core::TakesInput(child));
}

TEST_F(CoreWindowTest, WindowAndClientRectsAllowForTheCaption) {
    HWND top = TopLevel("top", WS_OVERLAPPED | WS_CAPTION);
    HWND plain = TopLevel("plain", WS_POPUP);
    HWND child = Child(top, 1);
    RECT rect;
    ASSERT_TRUE(GetWindowRect(top, &rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 310);
    EXPECT_EQ(rect.bottom, 220);
    ASSERT_TRUE(GetClientRect(top, &rect));
    EXPECT_EQ(rect.right, 300);
    EXPECT_EQ(rect.bottom, 200 - GetSystemMetrics(SM_CYCAPTION));
    ASSERT_TRUE(GetClientRect(plain, &rect));
    EXPECT_EQ(rect.bottom, 200);
    // A child's window rectangle is on the screen, below its parent's caption.
    ASSERT_TRUE(GetWindowRect(child, &rect));
    EXPECT_EQ(rect.left, 11);
    // Top starts at 10, 20 and the child sits at 1, 2 inside the client area, so its screen
    // position is 11 and 22 plus the caption. After the move to 100 its left edge follows to 101.
    EXPECT_EQ(rect.top, 22 + GetSystemMetrics(SM_CYCAPTION));
    ASSERT_TRUE(MoveWindow(top, 100, 50, 400, 300, TRUE));
    ASSERT_TRUE(GetWindowRect(child, &rect));
    EXPECT_EQ(rect.left, 101);
    EXPECT_FALSE(GetWindowRect(HWND{}, &rect));
}

TEST_F(CoreWindowTest, DefaultPositionAndSizeComeFromTheScreen) {
    // CW_USEDEFAULT in x also decides y, and in the width also the height, so the zeros passed
    // beside them are not used. On the 1024 by 768 screen this gives left 128, width 768 and
    // height 576.
    HWND hwnd = CreateWindow("logging", "", WS_OVERLAPPED, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                             nullptr, 0, nullptr, nullptr);
    RECT rect;
    ASSERT_TRUE(GetWindowRect(hwnd, &rect));
    EXPECT_EQ(rect.left, 1024 / 8);
    EXPECT_EQ(rect.right - rect.left, 1024 * 3 / 4);
    EXPECT_EQ(rect.bottom - rect.top, 768 * 3 / 4);
}

TEST_F(CoreWindowTest, TextGoesThroughTheBufferSizeAndIsAlwaysTerminated) {
    HWND hwnd = TopLevel("0123456789");
    char buffer[6];
    std::memset(buffer, 'x', sizeof buffer);
    // Six bytes hold five characters and the terminator, which the return value does not count; a
    // size of 1 leaves room for the terminator alone.
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "01234");
    EXPECT_EQ(GetWindowText(hwnd, buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetWindowText(hwnd, buffer, 0), 0);
    EXPECT_EQ(GetWindowTextLength(hwnd), 10);
    EXPECT_TRUE(SetWindowText(hwnd, nullptr));
    EXPECT_EQ(GetWindowTextLength(hwnd), 0);
    EXPECT_GE(fake.Count("text", hwnd), 1);
}

TEST_F(CoreWindowTest, DestroyingTheActivePopupGivesTheFocusBackToItsOwner) {
    HWND top = TopLevel("top");
    HWND control = Child(top, 7);
    SetFocus(control);
    HWND popup = CreateWindow("logging", "popup", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, top, 0,
                              nullptr, nullptr);
    EXPECT_EQ(GetActiveWindow(), popup);
    EXPECT_EQ(GetFocus(), popup);
    // The popup has no parent, so DestroyWindow does not set the focus itself; it activates the
    // owner, and that activation must bring back the control that had the focus there.
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), control);
}

TEST_F(CoreWindowTest, HidingTheActivePopupActivatesItsOwner) {
    HWND top = TopLevel("top");
    // Created after top, so a search from the newest window backwards would find it first; the
    // owner has to be preferred over that search.
    HWND newer = TopLevel("newer");
    HWND popup = CreateWindow("logging", "popup", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, top, 0,
                              nullptr, nullptr);
    ASSERT_EQ(GetActiveWindow(), popup);
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_NE(GetActiveWindow(), newer);
}

TEST_F(CoreWindowTest, DestroyingTheFocusedChildMovesTheFocusToItsParent) {
    HWND top = TopLevel();
    HWND child = Child(top, 1);
    SetFocus(child);
    DestroyWindow(child);
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(CoreWindowTest, SetFocusSendsKillThenSetAndReturnsThePrevious) {
    HWND top = TopLevel();
    HWND a = Child(top, 1);
    HWND b = Child(top, 2);
    EXPECT_EQ(SetFocus(a), top);  // a shown top-level window had the focus
    Log().clear();
    EXPECT_EQ(SetFocus(b), a);
    ExpectSequence({WM_SETFOCUS, WM_KILLFOCUS},
                   {{WM_KILLFOCUS, Via::Sent, false, a}, {WM_SETFOCUS, Via::Sent, false, b}});
    EXPECT_EQ(GetFocus(), b);
    EXPECT_TRUE(DescribeWindow(b).focused);
    EXPECT_FALSE(SetFocus(HWND{0x2222}));
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(CoreWindowTest, ClassesAreMatchedWithoutRegardToCaseAndRegisteredOnce) {
    WNDCLASS wc;
    wc.lpfnWndProc = LoggingWndProc;
    wc.lpszClassName = "LOGGING";
    // Differs from the fixture's class in case alone, so it counts as a duplicate and gets 0
    // instead of an atom.
    EXPECT_EQ(RegisterClass(&wc), 0);
    WNDCLASS found;
    ASSERT_TRUE(GetClassInfo(nullptr, "Logging", &found));
    EXPECT_EQ(found.lpfnWndProc, &LoggingWndProc);
    EXPECT_STREQ(found.lpszClassName, "logging");
    EXPECT_FALSE(GetClassInfo(nullptr, "other", &found));
    EXPECT_TRUE(GetClassInfo(nullptr, "button", &found));  // the built-in controls
    wc.lpfnWndProc = nullptr;
    wc.lpszClassName = "noproc";
    EXPECT_EQ(RegisterClass(&wc), 0);
}

TEST_F(CoreWindowTest, GetParentGivesThePopupsOwner) {
    HWND top = TopLevel();
    HWND child = Child(top, 1);
    HWND popup = CreateWindow("logging", "", WS_POPUP, 0, 0, 1, 1, child, 0, nullptr, nullptr);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetParent(popup), top);
    EXPECT_FALSE(GetParent(top));
    EXPECT_EQ(ChildWindows(top), std::vector<HWND>{child});
    EXPECT_EQ(TopLevelWindows(), (std::vector<HWND>{top, popup}));
}

TEST_F(CoreWindowTest, MinimizedStateIsKept) {
    HWND top = TopLevel("top", WS_OVERLAPPED);
    ShowWindow(top, SW_SHOWMINIMIZED);
    EXPECT_TRUE(IsIconic(top));
    ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(IsIconic(top));
}

TEST_F(CoreWindowTest, RedrawCallsOnlyTellTheBackend) {
    HWND top = TopLevel();
    fake.notifications.clear();
    EXPECT_TRUE(InvalidateRect(top, nullptr, TRUE));
    EXPECT_TRUE(UpdateWindow(top));
    EXPECT_TRUE(RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW));
    EXPECT_EQ(fake.Count("state", top), 3);
    EXPECT_FALSE(UpdateWindow(HWND{0x2345}));
}

}  // namespace
}  // namespace platform::testing
