// Conversations between two processes: this test's process and a child of it (the test program
// in a child role), each with platform core of its own on a backend whose time is real.
#include "dde/dde_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "dde/dde_socket.h"
#include "dde/server_directory.h"
#include "dde_test_support.h"
#include "dde_test_system.h"
#include "platform/win.h"

namespace platform::dde {
namespace {

namespace fs = std::filesystem;
using tallimo::testing::BytesOfHexArgument;
using tallimo::testing::ChildProcess;
using tallimo::testing::ChildSays;
using tallimo::testing::HexArgument;
using testing::RealTimeBackend;
using testing::ScratchRuntime;
using testing::SendRaw;

// PumpUntil starts a timer with this id, and ClientProc compares the id of a WM_TIMER with it to
// know that the wait took too long.
constexpr UINT kSafetyTimer = 99;
constexpr UINT kSafetyMs = 30000;  // no conversation here takes nearly this long

std::string AtomName(ATOM atom) {
    char name[256] = "";
    GlobalGetAtomName(atom, name, sizeof name);
    return name;
}

// The block may be larger than what was asked for, so the text ends at the first zero byte, or at
// the end of the block when it holds none. The lock is held until the text has been copied.
std::string BlockText(HGLOBAL block) {
    const DWORD size = GlobalSize(block);
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes == nullptr) {
        return "<no block>";
    }
    std::string text(bytes, strnlen(bytes, size));
    GlobalUnlock(block);
    return text;
}

// Ends a child's process as a crash would: nothing of the program's own is cleaned up.
[[noreturn]] void Die(int code) {
    // _Exit runs no destructors and no exit handlers and need not write out buffered output, so
    // what was printed so far is flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
}

// ---- The server in the child: it answers PROGMAN and writes what it got into a log ----

struct TestServer {
    // Each process has its own g_server. The fixture fills in this path on the test's side and
    // hands it to the child as an argument, which is how both come to use one file.
    std::string logPath;
    bool answers = true;
    // Set once the server has begun the ending itself. The client's terminate is then the answer
    // to it and must not be answered again, or the two sides would go on replying to each other.
    bool terminateSent = false;
} g_server;

void Log(const std::string& line) {
    // The stream is opened and closed for each line, so a line is in the file before Die can end
    // the process.
    std::ofstream(g_server.logPath, std::ios::app) << line << "\n";
}

// Runs a whole conversation from the server's side. The initiate is answered with SendMessage,
// while the client still waits in its broadcast; what follows is answered with PostMessage. The
// text of an execute chooses the behaviour: "[die]" ends the process, "[fail]" is refused, "[bye]"
// is accepted and then ends the conversation, and other text is just accepted.
LRESULT TestServerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND client(wParam);
    switch (message) {
        case WM_DDE_INITIATE:
            Log("initiate " + AtomName(LOWORD(lParam)) + " " + AtomName(HIWORD(lParam)));
            if (g_server.answers) {
                // The two atoms are added for the receiver, who deletes them, so there is no
                // delete on this side.
                SendMessage(client, WM_DDE_ACK, hwnd.value,
                            MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
            }
            return 0;
        case WM_DDE_EXECUTE: {
            const HGLOBAL block(HIWORD(lParam));
            const std::string text = BlockText(block);
            Log("execute " + text);
            if (text == "[die]") {
                Die(3);  // gone in the middle of the conversation, without a word
            }
            // The low word is the status, 0x8000 for done and 0 for refused. The high word names
            // the block being acknowledged, by which a client with several executes under way can
            // tell them apart.
            PostMessage(client, WM_DDE_ACK, hwnd.value,
                        MAKELPARAM(text == "[fail]" ? 0 : 0x8000, block.value));
            // Posted after the acknowledgement, so the client sees the ack first and the terminate
            // second.
            if (text == "[bye]") {
                g_server.terminateSent = true;
                PostMessage(client, WM_DDE_TERMINATE, hwnd.value, 0);
            }
            return 0;
        }
        // Either the client ends the conversation and gets its answer here, or this is the
        // client's answer to "[bye]". The log line tells the two apart, and both let the process
        // end with status 0.
        case WM_DDE_TERMINATE:
            if (g_server.terminateSent) {
                Log("terminate answered");
            } else {
                Log("terminate");
                PostMessage(client, WM_DDE_TERMINATE, hwnd.value, 0);
            }
            PostQuitMessage(0);
            return 0;
        // A conversation that got stuck ends the child with status 1, so the parent waiting for it
        // fails its check of the status and does not hang.
        case WM_TIMER:
            Log("timeout");
            PostQuitMessage(1);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The log's path, then "answers" or "silent".
TALLIMO_CHILD_ROLE(DdeTestServer) {
    g_server.logPath = arguments.at(0);
    g_server.answers = arguments.at(1) == "answers";
    ResetCoreState();
    // Static, so that the backend lives as long as the pointer to it: this role never takes that
    // back from the core.
    static RealTimeBackend backend;
    SetBackend(&backend);
    WNDCLASS wc;
    wc.lpfnWndProc = TestServerProc;
    wc.lpszClassName = "TestServer";
    RegisterClass(&wc);
    const HWND server = CreateWindow("TestServer", "Test server", WS_OVERLAPPED, 0, 0, 10, 10,
                                     nullptr, 0, HINSTANCE{}, nullptr);
    // 10 is a status of its own for a failed start, apart from 1 for a timeout and 3 for "[die]".
    if (!server || !RegisterServer(server, "PROGMAN")) {
        return 10;
    }
    SetTimer(server, 1, kSafetyMs, nullptr);
    // Said only after the server is registered, since the parent sends its broadcast as soon as it
    // has read this.
    ChildSays("ready");
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        DispatchMessage(&msg);
    }
    // This is the value given to PostQuitMessage, and it becomes the status that the parent
    // checks.
    return static_cast<int>(msg.wParam);
}

// ---- The client in this process ----

struct Seen {
    UINT message;
    HWND from;
    // Their meaning depends on the message: atoms in the answer to a broadcast, status and block
    // in the answer to an execute.
    WORD low, high;
    bool inBroadcast;
};

// What the window procedures leave for the tests to read. Messages are appended in order of
// arrival, so a test can name each by its index; the answer to the broadcast is number 0. The
// server that runs in the test's own process records here too.
struct Client {
    HWND window;
    bool inBroadcast = false;
    bool timedOut = false;
    std::vector<Seen> seen;
    std::vector<std::string> answerNames;  // the atoms of answers to the broadcast
} g_client;

LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DDE_ACK:
        case WM_DDE_TERMINATE:
            g_client.seen.push_back(
                {message, HWND(wParam), LOWORD(lParam), HIWORD(lParam), g_client.inBroadcast});
            // Only an ack that comes inside the broadcast carries atoms. The high word of a later
            // one is a block's handle, and deleting that as an atom could hit an atom that has
            // nothing to do with it. The names are read before the atoms go.
            if (message == WM_DDE_ACK && g_client.inBroadcast) {
                // The answer's atoms are the client's to delete.
                g_client.answerNames.push_back(AtomName(LOWORD(lParam)) + " " +
                                               AtomName(HIWORD(lParam)));
                GlobalDeleteAtom(LOWORD(lParam));
                GlobalDeleteAtom(HIWORD(lParam));
            }
            return 0;
        case WM_TIMER:
            g_client.timedOut = wParam == kSafetyTimer;
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

std::string Describe(const std::vector<Seen>& seen) {
    std::ostringstream out;
    for (const Seen& s : seen) {
        out << (s.message == WM_DDE_ACK ? "ack" : "terminate") << " from " << s.from.value << " ("
            << s.low << ", " << s.high << ")" << (s.inBroadcast ? " inside the broadcast" : "")
            << "\n";
    }
    return out.str();
}

// Gives each test a client window in this process and lets it start servers as children. A test
// usually starts a server, broadcasts, takes the sender of the answer as its partner, and then
// posts to it and pumps messages until the expected number has come. The child's log is read at
// the end to see the same conversation from the other side.
class DdeBetweenProcesses : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCoreState();
        SetBackend(&backend_);
        // The window procedures can reach only globals, and these outlive a test, so what the last
        // one left is cleared before the new window exists.
        g_client = Client{};
        g_server = TestServer{};
        g_server.logPath = runtime_.path() + "/server.log";
        WNDCLASS wc;
        wc.lpfnWndProc = ClientProc;
        wc.lpszClassName = "TestClient";
        ASSERT_NE(RegisterClass(&wc), 0);
        g_client.window = CreateWindow("TestClient", "Client", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                       0, HINSTANCE{}, nullptr);
        ASSERT_TRUE(g_client.window);
    }
    void TearDown() override {
        children_.clear();  // killed when they still run
        ResetCoreState();
        // The backend is a member and dies with the fixture, so the core must not keep its
        // pointer.
        SetBackend(nullptr);
    }

    // A child that has said `ready` (or has failed the test).
    ChildProcess* Start(const std::string& role, const std::vector<std::string>& arguments) {
        // Held by pointer, so that a child stays where it is when the vector grows and the pointer
        // returned here remains good until TearDown.
        children_.push_back(std::make_unique<ChildProcess>(role, arguments));
        ChildProcess* child = children_.back().get();
        EXPECT_TRUE(child->WaitFor("ready")) << role << " " << child->failure();
        return child;
    }
    ChildProcess* StartServer(bool answers = true) {
        return Start("DdeTestServer", {g_server.logPath, answers ? "answers" : "silent"});
    }
    // The child's exit status once it has ended. A server killed by the test leaves its socket
    // behind; it goes, so that the next server is the only one.
    int ServerEnded(ChildProcess* server) {
        const int status = server->Wait();
        // The name is built from the child's process id, just as a server's is. A file that does
        // not exist is no error for remove, so this also suits a server whose socket is already
        // gone, or a child that was only a client.
        fs::remove(runtime_.servers() + "/" + ServerSocketName("PROGMAN", server->id()));
        return status;
    }
    std::string ServerLog() const {
        // A log that was never written reads as an empty string, which is what tests expect when
        // nothing reached the server's window.
        std::ifstream in(g_server.logPath);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The broadcast as the installer sends it.
    void Broadcast(const char* application = "PROGMAN", const char* topic = "PROGMAN") {
        const ATOM a = GlobalAddAtom(application);
        const ATOM t = GlobalAddAtom(topic);
        // SendMessage returns when the broadcast is over, so the flag marks just the answers that
        // arrived within it; posted messages are dispatched later, with the flag down.
        g_client.inBroadcast = true;
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, g_client.window.value, MAKELPARAM(a, t));
        g_client.inBroadcast = false;
        GlobalDeleteAtom(a);
        GlobalDeleteAtom(t);
    }
    // The sender of the first message, which is the answer to the broadcast. It is a null window
    // when nobody answered, so tests check the count before they post to it.
    HWND Partner() const { return g_client.seen.empty() ? HWND{} : g_client.seen[0].from; }

    // Runs the message loop until the client has seen `count` DDE messages in all.
    bool PumpUntil(std::size_t count) {
        g_client.timedOut = false;
        SetTimer(g_client.window, kSafetyTimer, kSafetyMs, nullptr);
        MSG msg;
        // The count is tested first, so a message that is already there is not waited for. With
        // nothing to read, GetMessage blocks until the safety timer's message wakes it and
        // ClientProc sets the flag. The count covers the whole test: after the broadcast's answer,
        // PumpUntil(2) waits for one message more.
        while (g_client.seen.size() < count && !g_client.timedOut &&
               GetMessage(&msg, nullptr, 0, 0)) {
            DispatchMessage(&msg);
        }
        KillTimer(g_client.window, kSafetyTimer);
        return g_client.seen.size() >= count;
    }

    HGLOBAL Command(const std::string& text) {
        // The closing zero belongs to the block, so it counts towards the size limit as well: a
        // text of kMaxCommandBytes characters makes a block of one byte more. The caller frees the
        // block.
        const HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE, text.size() + 1);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        return block;
    }
    void Execute(HGLOBAL block) {
        PostMessage(Partner(), WM_DDE_EXECUTE, g_client.window.value, MAKELPARAM(0, block.value));
    }
    void Terminate() { PostMessage(Partner(), WM_DDE_TERMINATE, g_client.window.value, 0); }
    // Handles what is queued and returns without waiting. It serves where no further message to
    // the client is due, as after the last terminate, where PumpUntil would sit until its timer.
    void DispatchWaiting() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
    }

    ScratchRuntime runtime_;
    RealTimeBackend backend_;
    std::vector<std::unique_ptr<ChildProcess>> children_;
};

TEST_F(DdeBetweenProcesses, TheAnswerToTheBroadcastArrivesInsideIt) {
    ChildProcess* server = StartServer();
    Broadcast();
    ASSERT_EQ(g_client.seen.size(), 1u) << Describe(g_client.seen);
    // A copy, since pumping below appends to the vector and may move its elements.
    const Seen ack = g_client.seen[0];
    EXPECT_EQ(ack.message, UINT(WM_DDE_ACK));
    EXPECT_TRUE(ack.inBroadcast);
    EXPECT_TRUE(IsWindow(ack.from));  // the stand-in for the server's window
    EXPECT_NE(ack.from, g_client.window);
    EXPECT_FALSE(IsWindowVisible(ack.from));
    EXPECT_EQ(g_client.answerNames, (std::vector<std::string>{"PROGMAN PROGMAN"}));
    // Broadcast deletes the two it added, and ClientProc the two that came with the answer. With a
    // single one left over the name would still be found.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);  // every atom added was deleted again

    Terminate();
    ASSERT_TRUE(PumpUntil(2)) << Describe(g_client.seen);
    EXPECT_EQ(g_client.seen[1].message, UINT(WM_DDE_TERMINATE));
    EXPECT_EQ(g_client.seen[1].from, ack.from);
    EXPECT_FALSE(g_client.seen[1].inBroadcast);
    // The child is waited for before its log is read, so the log is complete by then.
    EXPECT_EQ(ServerEnded(server), 0);
    EXPECT_EQ(ServerLog(), "initiate PROGMAN PROGMAN\nterminate\n");
    EXPECT_FALSE(IsWindow(ack.from));  // the conversation is over on both sides
}

TEST_F(DdeBetweenProcesses, AServerThatDoesNotAnswerIsNoPartner) {
    ChildProcess* server = StartServer(false);
    Broadcast("Progman", "Some topic");
    EXPECT_TRUE(g_client.seen.empty()) << Describe(g_client.seen);
    // With no conversation there is no terminate to end this server, and it would run on until its
    // safety timer.
    server->Kill();
    ServerEnded(server);
    EXPECT_EQ(ServerLog(), "initiate Progman Some topic\n");  // the names as they were given
}

TEST_F(DdeBetweenProcesses, ExecutesAreAcknowledgedWithTheClientsOwnBlocks) {
    ChildProcess* server = StartServer();
    Broadcast();
    ASSERT_EQ(g_client.seen.size(), 1u);
    struct Case {
        const char* command;
        WORD status;
    } cases[] = {
        {"[CreateGroup(\"Tallimo\")][ShowGroup(\"Tallimo\",1)]", 0x8000},
        {"[fail]", 0},
        {"[AddItem(C:\\TALLIMO\\TALLO.EXE,Tallimo)]", 0x8000},
    };
    // All three are posted before any ack is read, so the acks must come back in the same order
    // for the indexes below to match.
    std::vector<HGLOBAL> blocks;
    for (const Case& c : cases) {
        blocks.push_back(Command(c.command));
        Execute(blocks.back());
    }
    ASSERT_TRUE(PumpUntil(1 + std::size(cases))) << Describe(g_client.seen);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].command);
        const Seen& ack = g_client.seen[1 + i];
        EXPECT_EQ(ack.message, UINT(WM_DDE_ACK));
        EXPECT_EQ(ack.from, Partner());
        EXPECT_EQ(ack.low, cases[i].status);
        // The server acknowledged with the handle its own process knows the block by. What must
        // arrive here is the handle that this client posted.
        EXPECT_EQ(ack.high, blocks[i].value);
        // GlobalFree returns null when it has freed the block.
        EXPECT_EQ(GlobalFree(blocks[i]), HGLOBAL{});  // ours, and so ours to free
    }
    Terminate();
    ASSERT_TRUE(PumpUntil(2 + std::size(cases)));
    EXPECT_EQ(ServerEnded(server), 0);
    EXPECT_EQ(ServerLog(), std::string("initiate PROGMAN PROGMAN\nexecute ") + cases[0].command +
                               "\nexecute [fail]\nexecute " + cases[2].command + "\nterminate\n");
}

TEST_F(DdeBetweenProcesses, ABlockTooLargeToCarryIsRefusedHere) {
    ChildProcess* server = StartServer();
    Broadcast();
    ASSERT_EQ(g_client.seen.size(), 1u);
    const HGLOBAL block = Command(std::string(kMaxCommandBytes, 'x'));  // one byte too many
    Execute(block);
    // The refusal has the form of a server's own: status 0 and the client's block. That it was
    // made on this side shows in the log, which has no execute line, and the conversation goes on
    // until the terminate below.
    ASSERT_TRUE(PumpUntil(2));
    EXPECT_EQ(g_client.seen[1].message, UINT(WM_DDE_ACK));
    EXPECT_EQ(g_client.seen[1].low, 0);
    EXPECT_EQ(g_client.seen[1].high, block.value);
    EXPECT_EQ(GlobalFree(block), HGLOBAL{});
    Terminate();
    ASSERT_TRUE(PumpUntil(3));
    EXPECT_EQ(ServerEnded(server), 0);
    EXPECT_EQ(ServerLog(), "initiate PROGMAN PROGMAN\nterminate\n");
}

TEST_F(DdeBetweenProcesses, TheServerMayEndTheConversation) {
    ChildProcess* server = StartServer();
    Broadcast();
    const HGLOBAL block = Command("[bye]");
    Execute(block);
    // Three in all: the answer to the broadcast, the ack of the execute and the server's
    // terminate, in that order.
    ASSERT_TRUE(PumpUntil(3)) << Describe(g_client.seen);
    EXPECT_EQ(g_client.seen[1].message, UINT(WM_DDE_ACK));
    EXPECT_EQ(g_client.seen[2].message, UINT(WM_DDE_TERMINATE));
    EXPECT_EQ(g_client.seen[2].from, Partner());
    GlobalFree(block);
    Terminate();  // the answer
    // The server does not reply to an answer, so there is no message to count, only the queue to
    // empty.
    DispatchWaiting();
    EXPECT_FALSE(IsWindow(Partner()));
    EXPECT_EQ(ServerEnded(server), 0);
    EXPECT_EQ(ServerLog(), "initiate PROGMAN PROGMAN\nexecute [bye]\nterminate answered\n");
}

TEST_F(DdeBetweenProcesses, AServerThatDiesGivesTheClientATerminate) {
    ChildProcess* server = StartServer();
    Broadcast();
    const HGLOBAL block = Command("[die]");
    Execute(block);
    // The dead server sent neither an ack nor a terminate, so the second message is made on this
    // side when the server is gone.
    ASSERT_TRUE(PumpUntil(2)) << Describe(g_client.seen);
    EXPECT_EQ(g_client.seen[1].message, UINT(WM_DDE_TERMINATE));
    EXPECT_EQ(g_client.seen[1].from, Partner());
    EXPECT_EQ(ServerEnded(server), 3);
    EXPECT_EQ(GlobalFree(block), HGLOBAL{});  // never acknowledged: still the client's
    Terminate();                              // the answer ends it here too
    DispatchWaiting();
    EXPECT_FALSE(IsWindow(g_client.seen[1].from));
}

// The roles the other way round: the server here, a client in the child that ends without a
// terminate once its broadcast was answered. Its argument: the servers' directory.
TALLIMO_CHILD_ROLE(DdeClientThatDies) {
    const std::string servers = arguments.at(0);
    // Said before there is any server to talk to: the parent registers its own only after it has
    // read this. The loop below then waits for that server's socket.
    ChildSays("ready");
    ResetCoreState();
    static RealTimeBackend backend;
    SetBackend(&backend);
    WNDCLASS wc;
    wc.lpfnWndProc = ClientProc;
    wc.lpszClassName = "TestClient";
    RegisterClass(&wc);
    // 6000 rounds of 10 ms, about a minute at most; after that the broadcast goes out anyway,
    // finds nobody and leads to status 1.
    for (int i = 0; i < 6000 && ServerSockets(servers).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const HWND window =
        CreateWindow("TestClient", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, 0, HINSTANCE{}, nullptr);
    g_client = Client{};
    g_client.window = window;
    // Makes ClientProc take the ack for the answer to a broadcast. It is never lowered, since the
    // process ends right after.
    g_client.inBroadcast = true;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, window.value,
                MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
    // Status 0 says that exactly one answer came, so the parent knows that there was a
    // conversation to break off.
    Die(g_client.seen.size() == 1 ? 0 : 1);
}
// The server's side in the test's own process. It records into g_client, so that PumpUntil can
// count its messages, and leaves the rest to ClientProc, which is how the safety timer still works
// on this window.
LRESULT ServerHereProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DDE_INITIATE:
            g_client.seen.push_back({message, HWND(wParam), 0, 0, false});
            g_client.answerNames.push_back(AtomName(LOWORD(lParam)) + " " +
                                           AtomName(HIWORD(lParam)));
            SendMessage(HWND(wParam), WM_DDE_ACK, hwnd.value,
                        MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
            return 0;
        case WM_DDE_TERMINATE:
            g_client.seen.push_back({message, HWND(wParam), 0, 0, false});
            PostMessage(HWND(wParam), WM_DDE_TERMINATE, hwnd.value, 0);
            return 0;
        default:
            return ClientProc(hwnd, message, wParam, lParam);
    }
}

TEST_F(DdeBetweenProcesses, AClientThatDiesGivesTheServerATerminate) {
    const std::string servers = runtime_.servers();
    ChildProcess* client = Start("DdeClientThatDies", {servers});
    WNDCLASS wc;
    wc.lpfnWndProc = ServerHereProc;
    wc.lpszClassName = "ServerHere";
    RegisterClass(&wc);
    const HWND server =
        CreateWindow("ServerHere", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, 0, HINSTANCE{}, nullptr);
    ASSERT_TRUE(RegisterServer(server, "PROGMAN"));
    g_client.window = server;  // the safety timer goes here
    // The child sends only the initiate. The terminate that makes two is the sign of its death,
    // given in the name of the same window.
    ASSERT_TRUE(PumpUntil(2)) << Describe(g_client.seen);
    EXPECT_EQ(g_client.seen[0].message, UINT(WM_DDE_INITIATE));
    EXPECT_EQ(g_client.answerNames, (std::vector<std::string>{"PROGMAN PROGMAN"}));
    EXPECT_EQ(g_client.seen[1].message, UINT(WM_DDE_TERMINATE));
    EXPECT_EQ(g_client.seen[1].from, g_client.seen[0].from);
    EXPECT_EQ(ServerEnded(client), 0);
    DispatchWaiting();
    EXPECT_FALSE(IsWindow(g_client.seen[0].from));  // the stand-in went with the conversation

    DestroyWindow(server);
    DispatchWaiting();
    EXPECT_TRUE(ServerSockets(servers).empty());  // no longer published
}

TEST_F(DdeBetweenProcesses, StaleAndSilentSocketsAreSkipped) {
    // All three names below have the form of a server's, with processes 1, 2 and 3, so
    // ServerSockets lists them. By name they also come before "progman-", so the real server is
    // the last in the list.
    const std::string directory = ServerDirectory(true);
    // A crashed server's socket, which nobody listens on.
    {
        // The end of this block closes the listener and leaves its file behind.
        Socket stale = ListenAt(directory + "/aaa-1.sock");
        ASSERT_TRUE(stale.open());
    }
    // A socket that takes connections but never answers.
    Socket silent = ListenAt(directory + "/bbb-2.sock");
    ASSERT_TRUE(silent.open());
    std::ofstream(directory + "/ccc-3.sock") << "no socket at all";
    ChildProcess* server = StartServer();

    Broadcast();
    ASSERT_EQ(g_client.seen.size(), 1u) << Describe(g_client.seen);
    EXPECT_FALSE(fs::exists(directory + "/aaa-1.sock"));  // removed
    EXPECT_TRUE(fs::exists(directory + "/bbb-2.sock"));   // alive, so left alone
    EXPECT_TRUE(fs::exists(directory + "/ccc-3.sock"));   // not a socket: not ours to remove
    Terminate();
    ASSERT_TRUE(PumpUntil(2));
    EXPECT_EQ(ServerEnded(server), 0);
}

// ---- Packets that break the rules, sent straight into a server's socket ----

std::string Packet(const Frame& frame) {
    // The result is used unchecked, so the frame must be one that can be encoded. Broken packets
    // are put together with Header.
    return *EncodeFrame(frame);
}

std::string Header(unsigned char kind, unsigned length) {
    // Twelve bytes: the two letters, a 1, the kind, four zeros, then the length with its lowest
    // byte first, so 300 becomes 2C 01 00 00. Nothing ties the length to what follows, which lets
    // a test announce more than it sends.
    std::string h = {'T', 'D', 1, static_cast<char>(kind), 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        h += static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    return h;
}

// True when the other end closes the connection within a while, taking any frames on the way.
bool ClosedByPeer(const Socket& socket, std::vector<Frame>* frames) {
    // 200 waits of 10 ms, so a silent peer is given about two seconds. A readable socket uses up a
    // round too, whatever comes from it.
    for (int i = 0; i < 200; ++i) {
        if (!WaitReadable(socket, 10)) {
            continue;
        }
        Frame frame;
        switch (ReceiveFrame(socket, &frame)) {
            case ReceiveResult::Received:
                frames->push_back(frame);
                break;
            case ReceiveResult::Closed:
                return true;
            default:
                break;
        }
    }
    return false;
}

TEST_F(DdeBetweenProcesses, OversizedOrMalformedPacketsEndTheConnection) {
    const Frame initiate{FrameKind::Initiate, 0, "PROGMAN", "PROGMAN", ""};
    // An empty log means that the packets were refused before any initiate reached the window; the
    // others break a conversation already begun. In the case of the long name, three bytes are
    // announced, and the first, 0x40, claims 64 characters where two follow. Its string is written
    // in two pieces because A and B are hex digits and would be read as part of the escape.
    struct Case {
        const char* what;
        std::vector<std::string> packets;
        const char* log;  // what reached the server window
    } cases[] = {
        {"a packet beyond the largest frame", {std::string(kMaxFrameBytes + 1, 'T')}, ""},
        {"an execute beyond its bound",
         {Header(3, kMaxCommandBytes + 1) + std::string(kMaxCommandBytes + 1, 'x')},
         ""},
        {"an execute before the initiate", {Packet({FrameKind::Execute, 0, "", "", "[x]"})}, ""},
        {"a name longer than its packet",
         {Header(1, 3) + "\x40"
                         "AB"},
         ""},
        {"garbage", {"GET / HTTP/1.0\r\n\r\n"}, ""},
        {"a second initiate",
         {Packet(initiate), Packet(initiate)},
         "initiate PROGMAN PROGMAN\nterminate\n"},
        {"an ack of nothing",
         {Packet(initiate), Packet({FrameKind::Ack, 0x8000, "", "", ""})},
         "initiate PROGMAN PROGMAN\nterminate\n"},
        {"an oversized execute in the conversation",
         {Packet(initiate), std::string(kMaxFrameBytes + 1, 'x')},
         "initiate PROGMAN PROGMAN\nterminate\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Servers append to their log, so the last case's lines must go first.
        std::remove(g_server.logPath.c_str());
        ChildProcess* server = StartServer();
        const std::vector<std::string> sockets = ServerSockets(runtime_.servers());
        // ServerEnded removed the socket of the case before, so the one found here is the new
        // server's.
        ASSERT_EQ(sockets.size(), 1u);
        Socket socket;
        ASSERT_EQ(ConnectTo(sockets[0], &socket), ConnectResult::Connected);
        for (const std::string& packet : c.packets) {
            SendRaw(socket, packet);
        }
        std::vector<Frame> frames;
        EXPECT_TRUE(ClosedByPeer(socket, &frames));
        socket.Close();
        if (c.log[0] == '\0') {
            server->Kill();  // it had no conversation to end, so it still runs
            ServerEnded(server);
        } else {
            EXPECT_EQ(ServerEnded(server), 0);  // it was told the conversation ended
        }
        EXPECT_EQ(ServerLog(), c.log);
    }
}

// A server process that answers with what it is given, for the client's side of bad packets.
// Its arguments: the servers' directory, then each reply (in hex).
TALLIMO_CHILD_ROLE(DdeScriptedServer) {
    // Listens without a window or a registration, under a name like "fake-1234.sock", which
    // ServerSockets accepts like any other. The client therefore finds it by its broadcast.
    Socket listener = ListenAt(arguments.at(0) + "/" + ServerSocketName("fake", getpid()));
    ChildSays("ready");
    if (!WaitReadable(listener, 60000)) {
        return 1;
    }
    Socket connection = AcceptFrom(listener);
    // One reply for each frame received: the first answers the initiate, the second an execute.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        Frame frame;
        while (WaitReadable(connection, 60000) &&
               ReceiveFrame(connection, &frame) == ReceiveResult::Nothing) {
        }
        SendRaw(connection, BytesOfHexArgument(arguments[i]));
    }
    // Ending at once would close the connection, and the client might then react to that and not
    // to the reply.
    WaitReadable(connection, 60000);  // until the client closes
    return 0;
}

TEST_F(DdeBetweenProcesses, ABadAnswerToTheBroadcastIsNoAnswer) {
    const std::string directory = ServerDirectory(true);
    for (const std::string& reply :
         {Header(2, 3) + "\x40"
                         "AB",
          Packet({FrameKind::Terminate, 0, "", "", ""}),
          Packet({FrameKind::Initiate, 0, "PROGMAN", "PROGMAN", ""}), std::string(100, 'x')}) {
        // The size tells which reply failed: the first has 12 + 3 = 15 bytes, the last 100.
        SCOPED_TRACE(reply.size());
        ChildProcess* server = Start("DdeScriptedServer", {directory, HexArgument(reply)});
        Broadcast();
        EXPECT_TRUE(g_client.seen.empty()) << Describe(g_client.seen);
        EXPECT_TRUE(IsWindow(g_client.window));
        EXPECT_EQ(server->Wait(), 0);
        // ServerEnded looks for a name that begins with "progman", so this socket is removed here,
        // before the next child is started.
        fs::remove(directory + "/" + ServerSocketName("fake", server->id()));
    }
}

TEST_F(DdeBetweenProcesses, ABadAnswerToAnExecuteEndsTheConversation) {
    const std::string directory = ServerDirectory(true);
    // The first reply is a proper answer, so that there is a conversation; the second is sent when
    // the execute arrives and is the one that ends it.
    ChildProcess* server = Start(
        "DdeScriptedServer",
        {directory, HexArgument(Packet({FrameKind::InitiateAck, 0, "PROGMAN", "PROGMAN", ""})),
         HexArgument(Header(4, 5) + "12345")});
    Broadcast();
    ASSERT_EQ(g_client.seen.size(), 1u);
    const HGLOBAL block = Command("[CreateGroup(X)]");
    Execute(block);
    ASSERT_TRUE(PumpUntil(2)) << Describe(g_client.seen);
    EXPECT_EQ(g_client.seen[1].message, UINT(WM_DDE_TERMINATE));  // made up for the server
    EXPECT_EQ(GlobalFree(block), HGLOBAL{});                      // still the client's own
    Terminate();
    EXPECT_EQ(server->Wait(), 0);
}

}  // namespace
}  // namespace platform::dde
