#include <cstring>

#include "core_test_support.h"

namespace platform::testing {
namespace {

// A stand-in for the program-group shell: a hidden top-level window that answers the PROGMAN
// topic the way the shell does.
struct Peer {
    HWND hwnd;
    std::string executed;
    bool answers = true;
};
// A global, because PeerProc is a plain function and has no way to the fixture.
Peer g_peer;

LRESULT PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LogMessage(hwnd, message, wParam, lParam);
    HWND client{wParam};
    switch (message) {
        case WM_DDE_INITIATE: {
            // Sixteen bytes hold "PROGMAN" and its zero; a longer name would be cut and fail the
            // comparison.
            char application[16] = "", topic[16] = "";
            GlobalGetAtomName(LOWORD(lParam), application, sizeof application);
            GlobalGetAtomName(HIWORD(lParam), topic, sizeof topic);
            if (g_peer.answers && std::strcmp(application, "PROGMAN") == 0 &&
                std::strcmp(topic, "PROGMAN") == 0) {
                // Sent and not posted, so the client handles it before the broadcast returns. The
                // two atoms added here are the receiver's to delete.
                SendMessage(client, WM_DDE_ACK, hwnd.value,
                            MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
            }
            return 0;
        }
        case WM_DDE_EXECUTE: {
            HGLOBAL block{HIWORD(lParam)};
            if (const char* command = static_cast<const char*>(GlobalLock(block))) {
                // Copies the text while the block is locked, since the client frees the block once
                // it gets the acknowledgement.
                g_peer.executed = command;
                GlobalUnlock(block);
            }
            // The block's handle goes back in the high word, where the client had put it.
            PostMessage(client, WM_DDE_ACK, hwnd.value, MAKELPARAM(0x8000, block.value));
            return 0;
        }
        case WM_DDE_TERMINATE:
            PostMessage(client, WM_DDE_TERMINATE, hwnd.value, 0);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The client's side, as the installer holds it.
struct Client {
    // inBroadcast is true only while the broadcast runs, and ackInsideBroadcast keeps its value
    // from the moment the first acknowledgement came.
    bool inBroadcast = false;
    HWND server;
    bool ackInsideBroadcast = false;
    HGLOBAL command;
    int commandAcks = 0;
};
Client g_client;

LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LogMessage(hwnd, message, wParam, lParam);
    // Without a server this acknowledgement answers the broadcast, and lParam holds two atoms to
    // delete. Once server is set, the branch below takes the next one as the answer to the
    // command.
    if (message == WM_DDE_ACK && !g_client.server) {
        g_client.server = HWND{wParam};
        g_client.ackInsideBroadcast = g_client.inBroadcast;
        GlobalDeleteAtom(LOWORD(lParam));
        GlobalDeleteAtom(HIWORD(lParam));
        return 0;
    }
    if (message == WM_DDE_ACK && HWND{wParam} == g_client.server) {
        ++g_client.commandAcks;
        // The block has to live until this point, because the posted command is read only when the
        // peer gets to it.
        GlobalFree(g_client.command);
        PostMessage(g_client.server, WM_DDE_TERMINATE, hwnd.value, 0);
        return 0;
    }
    // The peer's WM_DDE_TERMINATE ends up here and is not answered again, which ends the exchange.
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class CoreDdeTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Both states are reset before the windows exist, so nothing from an earlier test, such as
        // an old server handle, survives.
        g_peer = Peer{};
        g_client = Client{};
        RegisterLoggingClass("client", ClientProc);
        WNDCLASS shell;
        shell.lpfnWndProc = PeerProc;
        shell.lpszClassName = "shell";
        g_peer.hwnd = CreatePeerWindow(shell, "Program Manager");
        ASSERT_TRUE(g_peer.hwnd);
        EXPECT_FALSE(IsWindowVisible(g_peer.hwnd));
        client = TopLevel("client", WS_OVERLAPPED | WS_VISIBLE, "client");
    }

    void Initiate() {
        ATOM application = GlobalAddAtom("PROGMAN");
        ATOM topic = GlobalAddAtom("PROGMAN");
        // The flag encloses just the SendMessage call, so an acknowledgement that came later would
        // find it false.
        g_client.inBroadcast = true;
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client.value, MAKELPARAM(application, topic));
        g_client.inBroadcast = false;
        // The sender deletes its own two references after the broadcast, when the receivers have
        // read the names.
        GlobalDeleteAtom(application);
        GlobalDeleteAtom(topic);
    }

    HWND client;
};

TEST_F(CoreDdeTest, TheFirstAckArrivesNestedInTheBroadcast) {
    Log().clear();
    Initiate();
    EXPECT_EQ(g_client.server, g_peer.hwnd);
    EXPECT_TRUE(g_client.ackInsideBroadcast);
    // The acknowledgement stands between the two WM_DDE_INITIATE rows: it was handled while the
    // broadcast had reached the peer but not yet the client's own window.
    ExpectSequence({WM_DDE_INITIATE, WM_DDE_ACK}, {{WM_DDE_INITIATE, Via::Sent, false, g_peer.hwnd},
                                                   {WM_DDE_ACK, Via::Sent, false, client},
                                                   {WM_DDE_INITIATE, Via::Sent, false, client}});
    // The atoms of both sides are released again.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

TEST_F(CoreDdeTest, TheCommandTravelsInAShareableBlockAndIsAcknowledgedByAPostedMessage) {
    Initiate();
    ASSERT_TRUE(g_client.server);
    const char command[] = "[CreateGroup(\"Tallimo\")][ShowGroup(\"Tallimo\",1)]";
    // The size of the array includes its zero, so the peer can read the block as a string.
    g_client.command = GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE, sizeof command);
    std::memcpy(GlobalLock(g_client.command), command, sizeof command);
    GlobalUnlock(g_client.command);
    // Drops the messages of the handshake, so that the table below starts with the command.
    Log().clear();
    ASSERT_TRUE(PostMessage(g_client.server, WM_DDE_EXECUTE, client.value,
                            MAKELPARAM(0, g_client.command.value)));
    PumpUntilQuit();
    EXPECT_EQ(g_peer.executed, command);
    EXPECT_EQ(g_client.commandAcks, 1);
    EXPECT_EQ(GlobalSize(g_client.command), 0u);  // freed by the client
    ExpectSequence({WM_DDE_EXECUTE, WM_DDE_ACK, WM_DDE_TERMINATE},
                   {{WM_DDE_EXECUTE, Via::Posted, false, g_peer.hwnd},
                    {WM_DDE_ACK, Via::Posted, false, client},
                    {WM_DDE_TERMINATE, Via::Posted, false, g_peer.hwnd},
                    {WM_DDE_TERMINATE, Via::Posted, false, client}});
}

TEST_F(CoreDdeTest, PeerWindowsAreMadeOutsideTheProgramsFaultCounting) {
    // Both faults wait for the program's next calls. The peer windows must neither fail on them
    // nor use them up, so the createwindow fault is still there for TopLevel.
    InjectFault("registerclass", 1);
    InjectFault("createwindow", 1);
    WNDCLASS other;
    other.lpfnWndProc = PeerProc;
    other.lpszClassName = "othershell";
    EXPECT_TRUE(CreatePeerWindow(other, ""));
    EXPECT_TRUE(CreatePeerWindow(other, ""));  // the class exists: it is used again
    EXPECT_FALSE(TopLevel("the program's", WS_OVERLAPPED, "client"));  // its first call fails
}

TEST_F(CoreDdeTest, WithoutAnAnswerTheBroadcastReturnsWithNoServer) {
    g_peer.answers = false;
    Initiate();
    // The peer hears the broadcast but stays silent, so no acknowledgement comes and server keeps
    // its empty value.
    EXPECT_FALSE(g_client.server);
}

}  // namespace
}  // namespace platform::testing
