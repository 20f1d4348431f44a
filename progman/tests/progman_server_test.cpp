// The shell's server window in process, on a backend whose time jumps to the next timer: how a
// shell started on demand ends.
#include "progman_server.h"

#include <gtest/gtest.h>

#include "platform/quiet_backend.h"
#include "platform/win.h"

namespace progman {
namespace {

using namespace platform;

// The clock starts at 0 and moves only inside WaitForInput, so a test covers a minute without
// really waiting and can compare end times exactly.
class VirtualTimeBackend : public QuietBackend {
  public:
    DWORD now = 0;
    DWORD NowMs() override { return now; }
    DosDate Today() override { return {1995, 3, 15, 3}; }
    // Without a deadline there is no timer left to wake the loop, hence false. Otherwise the clock
    // jumps to the deadline; std::max keeps it from running backwards when the deadline has
    // already passed.
    bool WaitForInput(std::optional<DWORD> deadlineMs) override {
        if (!deadlineMs) {
            return false;
        }
        now = std::max(now, *deadlineMs);
        return true;
    }
};

std::vector<UINT> g_clientSaw;

LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DDE_ACK || message == WM_DDE_TERMINATE) {
        g_clientSaw.push_back(message);
        if (message == WM_DDE_ACK) {
            // The answer to WM_DDE_INITIATE carries two atoms, application and topic, which its
            // receiver must delete. Kept, they would make the test's last GlobalFindAtom find
            // "PROGMAN".
            GlobalDeleteAtom(LOWORD(lParam));
            GlobalDeleteAtom(HIWORD(lParam));
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ProgmanServerOnDemand : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCoreState();
        SetBackend(&backend_);
        g_clientSaw.clear();
    }
    void TearDown() override {
        // The state is reset while the backend is still set. The backend is then detached because
        // backend_ dies with the fixture.
        ResetCoreState();
        SetBackend(nullptr);
    }
    // The program's message loop; the time it ended.
    DWORD RunUntilQuit() {
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            DispatchMessage(&msg);
        }
        return backend_.now;
    }

    VirtualTimeBackend backend_;
};

TEST_F(ProgmanServerOnDemand, ItEndsAfterAMinuteWithoutConversations) {
    const HWND server = CreateProgmanServer(HINSTANCE{}, nullptr, true);
    ASSERT_TRUE(server);
    EXPECT_EQ(RunUntilQuit(), 60000u);
    EXPECT_FALSE(IsWindow(server));
}

TEST_F(ProgmanServerOnDemand, ItEndsWithItsLastConversation) {
    const HWND server = CreateProgmanServer(HINSTANCE{}, nullptr, true);
    WNDCLASS wc;
    wc.lpfnWndProc = ClientProc;
    wc.lpszClassName = "Client";
    RegisterClass(&wc);
    const HWND client =
        CreateWindow("Client", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, 0, HINSTANCE{}, nullptr);
    // Half a minute in, so that ending with the conversation (30000) can be told from the idle
    // limit (60000).
    backend_.now = 30000;
    const ATOM progman = GlobalAddAtom("PROGMAN");
    // Sent, not posted: the server's answer is in g_clientSaw when the call returns, before any
    // message loop runs. The one atom serves as both application and topic.
    SendMessage(server, WM_DDE_INITIATE, client.value, MAKELPARAM(progman, progman));
    GlobalDeleteAtom(progman);
    ASSERT_EQ(g_clientSaw, std::vector<UINT>{WM_DDE_ACK});
    PostMessage(server, WM_DDE_TERMINATE, client.value, 0);
    EXPECT_EQ(RunUntilQuit(), 30000u);  // at once, not when the minute is up
    EXPECT_EQ(g_clientSaw, (std::vector<UINT>{WM_DDE_ACK, WM_DDE_TERMINATE}));
    EXPECT_FALSE(IsWindow(server));
    // The test gave up its own reference after the initiate, so 0 here means that no reference is
    // left over from the conversation.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

}  // namespace
}  // namespace progman
