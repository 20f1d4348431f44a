// Conversations between two processes: this test's process and a child forked from it, each with
// platform core of its own on a backend whose time is real.
#include "dde/dde_link.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "dde/dde_socket.h"
#include "dde/server_directory.h"
#include "dde_test_support.h"
#include "platform/win.h"

namespace platform::dde {
namespace {

namespace fs = std::filesystem;
using testing::RealTimeBackend;
using testing::ScratchRuntime;

constexpr UINT kSafetyTimer = 99;
constexpr UINT kSafetyMs = 5000;  // no conversation here takes nearly this long

std::string AtomName(ATOM atom) {
    char name[256] = "";
    GlobalGetAtomName(atom, name, sizeof name);
    return name;
}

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

// Waits for a child; its exit status, or -1 when it had to be killed or died of a signal.
int WaitForChild(pid_t pid, int timeoutMs = 5000) {
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        usleep(5000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Runs `child` in a forked process, which ends with its result as the exit status. The parent
// goes on once the child has written its ready byte (or has ended).
pid_t Fork(const std::function<int(int readyFd)>& child) {
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        _exit(child(ready[1]));
    }
    close(ready[1]);
    pollfd entry{ready[0], POLLIN, 0};
    poll(&entry, 1, 5000);
    close(ready[0]);
    return pid;
}

void SayReady(int readyFd) {
    const char byte = 'r';
    if (write(readyFd, &byte, 1) != 1) {
        _exit(12);
    }
    close(readyFd);
}

// ---- The server in the child: it answers PROGMAN and writes what it got into a log ----

struct TestServer {
    std::string logPath;
    bool answers = true;
    bool terminateSent = false;
} g_server;

void Log(const std::string& line) {
    std::ofstream(g_server.logPath, std::ios::app) << line << "\n";
}

LRESULT TestServerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND client(wParam);
    switch (message) {
        case WM_DDE_INITIATE:
            Log("initiate " + AtomName(LOWORD(lParam)) + " " + AtomName(HIWORD(lParam)));
            if (g_server.answers) {
                SendMessage(client, WM_DDE_ACK, hwnd.value,
                            MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
            }
            return 0;
        case WM_DDE_EXECUTE: {
            const HGLOBAL block(HIWORD(lParam));
            const std::string text = BlockText(block);
            Log("execute " + text);
            if (text == "[die]") {
                _exit(3);  // gone in the middle of the conversation, without a word
            }
            PostMessage(client, WM_DDE_ACK, hwnd.value,
                        MAKELPARAM(text == "[fail]" ? 0 : 0x8000, block.value));
            if (text == "[bye]") {
                g_server.terminateSent = true;
                PostMessage(client, WM_DDE_TERMINATE, hwnd.value, 0);
            }
            return 0;
        }
        case WM_DDE_TERMINATE:
            if (g_server.terminateSent) {
                Log("terminate answered");
            } else {
                Log("terminate");
                PostMessage(client, WM_DDE_TERMINATE, hwnd.value, 0);
            }
            PostQuitMessage(0);
            return 0;
        case WM_TIMER:
            Log("timeout");
            PostQuitMessage(1);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

int RunTestServer(int readyFd) {
    ResetCoreState();
    static RealTimeBackend backend;
    SetBackend(&backend);
    WNDCLASS wc;
    wc.lpfnWndProc = TestServerProc;
    wc.lpszClassName = "TestServer";
    RegisterClass(&wc);
    const HWND server = CreateWindow("TestServer", "Test server", WS_OVERLAPPED, 0, 0, 10, 10,
                                     nullptr, 0, HINSTANCE{}, nullptr);
    if (!server || !RegisterServer(server, "PROGMAN")) {
        return 10;
    }
    SetTimer(server, 1, kSafetyMs, nullptr);
    SayReady(readyFd);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// ---- The client in this process ----

struct Seen {
    UINT message;
    HWND from;
    WORD low, high;
    bool inBroadcast;
};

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

class DdeBetweenProcesses : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCoreState();
        SetBackend(&backend_);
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
        for (pid_t pid : children_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        ResetCoreState();
        SetBackend(nullptr);
    }

    pid_t StartServer() {
        const pid_t pid = Fork(RunTestServer);
        children_.push_back(pid);
        return pid;
    }
    // The child's exit status once it has ended. A server killed by the test leaves its socket
    // behind; it goes, so that the next server is the only one.
    int ServerEnded(pid_t pid) {
        std::erase(children_, pid);
        const int status = WaitForChild(pid);
        fs::remove(runtime_.servers() + "/" + ServerSocketName("PROGMAN", pid));
        return status;
    }
    std::string ServerLog() const {
        std::ifstream in(g_server.logPath);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The broadcast as the installer sends it.
    void Broadcast(const char* application = "PROGMAN", const char* topic = "PROGMAN") {
        const ATOM a = GlobalAddAtom(application);
        const ATOM t = GlobalAddAtom(topic);
        g_client.inBroadcast = true;
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, g_client.window.value, MAKELPARAM(a, t));
        g_client.inBroadcast = false;
        GlobalDeleteAtom(a);
        GlobalDeleteAtom(t);
    }
    HWND Partner() const { return g_client.seen.empty() ? HWND{} : g_client.seen[0].from; }

    // Runs the message loop until the client has seen `count` DDE messages in all.
    bool PumpUntil(std::size_t count) {
        g_client.timedOut = false;
        SetTimer(g_client.window, kSafetyTimer, kSafetyMs, nullptr);
        MSG msg;
        while (g_client.seen.size() < count && !g_client.timedOut &&
               GetMessage(&msg, nullptr, 0, 0)) {
            DispatchMessage(&msg);
        }
        KillTimer(g_client.window, kSafetyTimer);
        return g_client.seen.size() >= count;
    }

    HGLOBAL Command(const std::string& text) {
        const HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE, text.size() + 1);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        return block;
    }
    void Execute(HGLOBAL block) {
        PostMessage(Partner(), WM_DDE_EXECUTE, g_client.window.value, MAKELPARAM(0, block.value));
    }
    void Terminate() { PostMessage(Partner(), WM_DDE_TERMINATE, g_client.window.value, 0); }
    void DispatchWaiting() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
    }

    ScratchRuntime runtime_;
    RealTimeBackend backend_;
    std::vector<pid_t> children_;
};

TEST_F(DdeBetweenProcesses, TheAnswerToTheBroadcastArrivesInsideIt) {
    const pid_t server = StartServer();
    Broadcast();
    ASSERT_EQ(g_client.seen.size(), 1u) << Describe(g_client.seen);
    const Seen ack = g_client.seen[0];
    EXPECT_EQ(ack.message, UINT(WM_DDE_ACK));
    EXPECT_TRUE(ack.inBroadcast);
    EXPECT_TRUE(IsWindow(ack.from));  // the stand-in for the server's window
    EXPECT_NE(ack.from, g_client.window);
    EXPECT_FALSE(IsWindowVisible(ack.from));
    EXPECT_EQ(g_client.answerNames, (std::vector<std::string>{"PROGMAN PROGMAN"}));
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);  // every atom added was deleted again

    Terminate();
    ASSERT_TRUE(PumpUntil(2)) << Describe(g_client.seen);
    EXPECT_EQ(g_client.seen[1].message, UINT(WM_DDE_TERMINATE));
    EXPECT_EQ(g_client.seen[1].from, ack.from);
    EXPECT_FALSE(g_client.seen[1].inBroadcast);
    EXPECT_EQ(ServerEnded(server), 0);
    EXPECT_EQ(ServerLog(), "initiate PROGMAN PROGMAN\nterminate\n");
    EXPECT_FALSE(IsWindow(ack.from));  // the conversation is over on both sides
}

TEST_F(DdeBetweenProcesses, AServerThatDoesNotAnswerIsNoPartner) {
    g_server.answers = false;  // the child takes it from here
    const pid_t server = StartServer();
    Broadcast("Progman", "Some topic");
    EXPECT_TRUE(g_client.seen.empty()) << Describe(g_client.seen);
    kill(server, SIGTERM);
    ServerEnded(server);
    EXPECT_EQ(ServerLog(), "initiate Progman Some topic\n");  // the names as they were given
}

TEST_F(DdeBetweenProcesses, ExecutesAreAcknowledgedWithTheClientsOwnBlocks) {
    const pid_t server = StartServer();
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
        EXPECT_EQ(ack.high, blocks[i].value);
        EXPECT_EQ(GlobalFree(blocks[i]), HGLOBAL{});  // ours, and so ours to free
    }
    Terminate();
    ASSERT_TRUE(PumpUntil(2 + std::size(cases)));
    EXPECT_EQ(ServerEnded(server), 0);
    EXPECT_EQ(ServerLog(), std::string("initiate PROGMAN PROGMAN\nexecute ") + cases[0].command +
                               "\nexecute [fail]\nexecute " + cases[2].command + "\nterminate\n");
}

TEST_F(DdeBetweenProcesses, ABlockTooLargeToCarryIsRefusedHere) {
    const pid_t server = StartServer();
    Broadcast();
    ASSERT_EQ(g_client.seen.size(), 1u);
    const HGLOBAL block = Command(std::string(kMaxCommandBytes, 'x'));  // one byte too many
    Execute(block);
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
    const pid_t server = StartServer();
    Broadcast();
    const HGLOBAL block = Command("[bye]");
    Execute(block);
    ASSERT_TRUE(PumpUntil(3)) << Describe(g_client.seen);
    EXPECT_EQ(g_client.seen[1].message, UINT(WM_DDE_ACK));
    EXPECT_EQ(g_client.seen[2].message, UINT(WM_DDE_TERMINATE));
    EXPECT_EQ(g_client.seen[2].from, Partner());
    GlobalFree(block);
    Terminate();  // the answer
    DispatchWaiting();
    EXPECT_FALSE(IsWindow(Partner()));
    EXPECT_EQ(ServerEnded(server), 0);
    EXPECT_EQ(ServerLog(), "initiate PROGMAN PROGMAN\nexecute [bye]\nterminate answered\n");
}

TEST_F(DdeBetweenProcesses, AServerThatDiesGivesTheClientATerminate) {
    const pid_t server = StartServer();
    Broadcast();
    const HGLOBAL block = Command("[die]");
    Execute(block);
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
// terminate once its broadcast was answered.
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
    const pid_t client = Fork([servers](int readyFd) {
        SayReady(readyFd);
        ResetCoreState();
        static RealTimeBackend backend;
        SetBackend(&backend);
        WNDCLASS wc;
        wc.lpfnWndProc = ClientProc;
        wc.lpszClassName = "TestClient";
        RegisterClass(&wc);
        for (int i = 0; i < 500 && ServerSockets(servers).empty(); ++i) {
            usleep(10000);
        }
        const HWND window = CreateWindow("TestClient", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, 0,
                                         HINSTANCE{}, nullptr);
        g_client = Client{};
        g_client.window = window;
        g_client.inBroadcast = true;
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, window.value,
                    MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
        return g_client.seen.size() == 1 ? 0 : 1;
    });
    children_.push_back(client);

    WNDCLASS wc;
    wc.lpfnWndProc = ServerHereProc;
    wc.lpszClassName = "ServerHere";
    RegisterClass(&wc);
    const HWND server =
        CreateWindow("ServerHere", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, 0, HINSTANCE{}, nullptr);
    ASSERT_TRUE(RegisterServer(server, "PROGMAN"));
    g_client.window = server;  // the safety timer goes here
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
    const std::string directory = ServerDirectory(true);
    // A crashed server's socket, which nobody listens on.
    {
        Socket stale = ListenAt(directory + "/aaa-1.sock");
        ASSERT_TRUE(stale.open());
    }
    // A socket that takes connections but never answers.
    Socket silent = ListenAt(directory + "/bbb-2.sock");
    ASSERT_TRUE(silent.open());
    std::ofstream(directory + "/ccc-3.sock") << "no socket at all";
    const pid_t server = StartServer();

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
    return *EncodeFrame(frame);
}

std::string Header(unsigned char kind, unsigned length) {
    std::string h = {'T', 'D', 1, static_cast<char>(kind), 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        h += static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    return h;
}

bool SendRaw(const Socket& socket, const std::string& packet) {
    return send(socket.fd(), packet.data(), packet.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(packet.size());
}

// True when the other end closes the connection within a while, taking any frames on the way.
bool ClosedByPeer(const Socket& socket, std::vector<Frame>* frames) {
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
        std::remove(g_server.logPath.c_str());
        const pid_t server = StartServer();
        const std::vector<std::string> sockets = ServerSockets(runtime_.servers());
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
            kill(server, SIGTERM);  // it had no conversation to end, so it still runs
            ServerEnded(server);
        } else {
            EXPECT_EQ(ServerEnded(server), 0);  // it was told the conversation ended
        }
        EXPECT_EQ(ServerLog(), c.log);
    }
}

// A server process that answers with what it is given, for the client's side of bad packets.
pid_t StartScriptedServer(const std::string& directory, std::vector<std::string> replies,
                          std::vector<pid_t>* children) {
    const pid_t pid = Fork([directory, replies](int readyFd) {
        Socket listener = ListenAt(directory + "/" + ServerSocketName("fake", getpid()));
        SayReady(readyFd);
        if (!WaitReadable(listener, 5000)) {
            return 1;
        }
        Socket connection = AcceptFrom(listener);
        for (const std::string& reply : replies) {
            Frame frame;
            while (WaitReadable(connection, 5000) &&
                   ReceiveFrame(connection, &frame) == ReceiveResult::Nothing) {
            }
            SendRaw(connection, reply);
        }
        WaitReadable(connection, 5000);  // until the client closes
        return 0;
    });
    children->push_back(pid);
    return pid;
}

TEST_F(DdeBetweenProcesses, ABadAnswerToTheBroadcastIsNoAnswer) {
    const std::string directory = ServerDirectory(true);
    for (const std::string& reply :
         {Header(2, 3) + "\x40"
                         "AB",
          Packet({FrameKind::Terminate, 0, "", "", ""}),
          Packet({FrameKind::Initiate, 0, "PROGMAN", "PROGMAN", ""}), std::string(100, 'x')}) {
        SCOPED_TRACE(reply.size());
        const pid_t server = StartScriptedServer(directory, {reply}, &children_);
        Broadcast();
        EXPECT_TRUE(g_client.seen.empty()) << Describe(g_client.seen);
        EXPECT_TRUE(IsWindow(g_client.window));
        std::erase(children_, server);
        EXPECT_EQ(WaitForChild(server), 0);
        fs::remove(directory + "/" + ServerSocketName("fake", server));
    }
}

TEST_F(DdeBetweenProcesses, ABadAnswerToAnExecuteEndsTheConversation) {
    const std::string directory = ServerDirectory(true);
    const pid_t server = StartScriptedServer(
        directory,
        {Packet({FrameKind::InitiateAck, 0, "PROGMAN", "PROGMAN", ""}), Header(4, 5) + "12345"},
        &children_);
    Broadcast();
    ASSERT_EQ(g_client.seen.size(), 1u);
    const HGLOBAL block = Command("[CreateGroup(X)]");
    Execute(block);
    ASSERT_TRUE(PumpUntil(2)) << Describe(g_client.seen);
    EXPECT_EQ(g_client.seen[1].message, UINT(WM_DDE_TERMINATE));  // made up for the server
    EXPECT_EQ(GlobalFree(block), HGLOBAL{});                      // still the client's own
    Terminate();
    std::erase(children_, server);
    EXPECT_EQ(WaitForChild(server), 0);
}

}  // namespace
}  // namespace platform::dde
