#include "dde/dde_link.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "dde/dde_socket.h"
#include "dde/server_directory.h"
#include "platform/backend.h"
#include "platform/dde.h"
#include "platform/win.h"

namespace platform::dde {
namespace {

constexpr const char kPeerClass[] = "TallimoDdePeer";
constexpr int kAnswerWaitMs = 500;  // for a server's answer to the broadcast
constexpr int kSendWaitMs = 1000;   // for room in a partner's socket
constexpr std::size_t kMaxConversations = 64;
constexpr int kFramesPerPoll = 16;  // so one busy partner cannot starve the others

// One conversation with a window of another process.
struct Conversation {
    Socket socket;
    HWND peer;     // our stand-in for the other process's window
    HWND partner;  // our program's window in the conversation
    // Server side, before the partner's initiate has come and been answered.
    bool awaitingInitiate = false;
    bool established = false;
    bool remoteTerminated = false;  // the other side's terminate came (or was made up)
    bool localTerminated = false;   // our partner posted its terminate
    bool finished = false;          // the record goes at the next sweep
    std::deque<HGLOBAL> forwarded;  // our partner's execute blocks, awaiting the other side's ack
    std::deque<HGLOBAL> delivered;  // blocks made for the other side's executes, awaiting ours
};

struct Listener {
    Socket socket;
    HWND server;
    std::string path;
    pid_t owner = getpid();  // a forked child shares the record, but not the file
};

void Unpublish(const Listener& listener) {
    if (!listener.path.empty() && listener.owner == getpid()) {
        std::remove(listener.path.c_str());
    }
}

struct Link {
    std::vector<std::unique_ptr<Conversation>> conversations;
    std::vector<std::unique_ptr<Listener>> listeners;
    int depth = 0;  // calls of ours on the stack; records are only removed at 0

    ~Link() {
        for (const auto& listener : listeners) {
            Unpublish(*listener);
        }
    }
};

Link& TheLink() {
    static Link link;
    return link;
}

// Keeps the records alive while the program's procedures run inside our calls.
class Busy {
  public:
    Busy() { ++TheLink().depth; }
    ~Busy() { --TheLink().depth; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

void Finish(Conversation& c);

// Removes what has ended, at the outermost level only. A conversation whose partner window is
// gone is ended for the other side; a server window that is gone is no longer published.
void Sweep() {
    Link& link = TheLink();
    if (link.depth != 0) {
        return;
    }
    for (const auto& c : link.conversations) {
        if (!c->finished && c->established && !IsWindow(c->partner)) {
            Frame terminate;
            terminate.kind = FrameKind::Terminate;
            if (c->socket.open() && !c->localTerminated) {
                SendFrame(c->socket, terminate, 0);
            }
            Finish(*c);
        }
    }
    std::erase_if(link.conversations, [](const auto& c) { return c->finished; });
    std::erase_if(link.listeners, [](const auto& listener) {
        if (listener->socket.open() && IsWindow(listener->server)) {
            return false;
        }
        Unpublish(*listener);
        return true;
    });
}

Conversation* FindByPeer(HWND peer) {
    for (const auto& c : TheLink().conversations) {
        if (!c->finished && c->peer == peer) {
            return c.get();
        }
    }
    return nullptr;
}

std::string AtomName(ATOM atom) {
    char name[kMaxAtomName + 1] = "";
    if (atom != 0) {
        GlobalGetAtomName(atom, name, sizeof name);
    }
    return name;
}

void Post(const Conversation& c, UINT message, LPARAM lParam) {
    PostMessage(c.partner, message, c.peer.value, lParam);
}

void Finish(Conversation& c) {
    c.finished = true;
    c.socket.Close();
    const HWND peer = c.peer;
    c.peer = nullptr;
    if (IsWindow(peer)) {
        DestroyWindow(peer);
    }
}

// The other side has gone, or broke the rules: its socket is closed, and our partner is told
// the conversation is over as if the other side had said so.
void ConnectionLost(Conversation& c) {
    c.socket.Close();
    if (!c.established) {
        Finish(c);
        return;
    }
    if (!c.remoteTerminated) {
        c.remoteTerminated = true;
        Post(c, WM_DDE_TERMINATE, 0);
    }
    if (c.localTerminated) {
        Finish(c);
    }
}

void Send(Conversation& c, const Frame& frame) {
    if (c.socket.open() && !SendFrame(c.socket, frame, kSendWaitMs)) {
        ConnectionLost(c);
    }
}

// ---- What our program does to a stand-in ----

void OnLocalAck(Conversation& c, HWND sender, LPARAM lParam) {
    if (c.awaitingInitiate && !c.established) {
        // The server's answer to a partner's initiate, sent while we deliver it. The atoms are
        // the answerer's to add and ours, as the initiator's stand-in, to delete.
        c.partner = sender;
        Frame answer;
        answer.kind = FrameKind::InitiateAck;
        answer.application = AtomName(LOWORD(lParam));
        answer.topic = AtomName(HIWORD(lParam));
        GlobalDeleteAtom(LOWORD(lParam));
        GlobalDeleteAtom(HIWORD(lParam));
        c.established = true;
        Send(c, answer);
        return;
    }
    if (sender != c.partner || c.delivered.empty()) {
        return;
    }
    // Our block for the other side's execute comes back; it goes, and only the status travels.
    const HGLOBAL block = c.delivered.front();
    c.delivered.pop_front();
    GlobalFree(block);
    Frame ack;
    ack.kind = FrameKind::Ack;
    ack.status = LOWORD(lParam);
    Send(c, ack);
}

void OnLocalExecute(Conversation& c, HWND sender, LPARAM lParam) {
    if (sender != c.partner || !c.established || !c.socket.open() || c.remoteTerminated) {
        return;
    }
    const HGLOBAL block(HIWORD(lParam));
    if (GlobalSize(block) > kMaxCommandBytes) {
        // Too large to carry: refused, as a server refuses a command it cannot take.
        Post(c, WM_DDE_ACK, MAKELPARAM(0, block.value));
        return;
    }
    const std::optional<std::string> bytes = PeerBlockBytes(block);
    if (!bytes) {
        return;
    }
    Frame execute;
    execute.kind = FrameKind::Execute;
    execute.data = *bytes;
    c.forwarded.push_back(block);
    Send(c, execute);
}

void OnLocalTerminate(Conversation& c, HWND sender) {
    if (sender != c.partner || c.localTerminated) {
        return;
    }
    c.localTerminated = true;
    Frame terminate;
    terminate.kind = FrameKind::Terminate;
    Send(c, terminate);  // our own, or the answer to theirs
    if (c.remoteTerminated && !c.finished) {
        Finish(c);
    }
}

LRESULT PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Busy busy;
    Conversation* c = FindByPeer(hwnd);
    if (c == nullptr) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_DDE_INITIATE:
            return 0;  // a broadcast: a stand-in serves nobody
        case WM_DDE_ACK:
            OnLocalAck(*c, HWND(wParam), lParam);
            return 0;
        case WM_DDE_EXECUTE:
            OnLocalExecute(*c, HWND(wParam), lParam);
            return 0;
        case WM_DDE_TERMINATE:
            OnLocalTerminate(*c, HWND(wParam));
            return 0;
        case WM_DESTROY:
            // Destroyed by someone else: the conversation cannot go on.
            c->peer = nullptr;
            c->socket.Close();
            c->finished = true;
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND CreatePeer(const std::string& title) {
    WNDCLASS wc;
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = kPeerClass;
    return CreatePeerWindow(wc, title.c_str());
}

// ---- What the other side sends ----

// A partner's initiate, on the server side: delivered to the published window, whose answer
// comes back nested (OnLocalAck). No answer ends the connection.
void OnRemoteInitiate(Conversation& c, const Frame& frame) {
    c.peer = CreatePeer("DDE client");
    if (!c.peer) {
        Finish(c);
        return;
    }
    const ATOM application = GlobalAddAtom(frame.application.c_str());
    const ATOM topic = GlobalAddAtom(frame.topic.c_str());
    SendMessage(c.partner, WM_DDE_INITIATE, c.peer.value, MAKELPARAM(application, topic));
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);
    c.awaitingInitiate = false;
    if (!c.established) {
        Finish(c);
    }
}

void OnRemoteExecute(Conversation& c, const Frame& frame) {
    if (c.localTerminated) {
        return;  // we are ending; the other side learns it from our terminate
    }
    const HGLOBAL block = CreatePeerBlock(frame.data);
    if (block) {
        c.delivered.push_back(block);
        if (PostMessage(c.partner, WM_DDE_EXECUTE, c.peer.value, MAKELPARAM(0, block.value))) {
            return;
        }
        c.delivered.pop_back();
        GlobalFree(block);
    }
    Frame refused;
    refused.kind = FrameKind::Ack;
    Send(c, refused);
}

// Handles one frame; false when it breaks the conversation's rules.
bool OnFrame(Conversation& c, const Frame& frame) {
    if (c.awaitingInitiate) {
        if (frame.kind != FrameKind::Initiate) {
            return false;
        }
        OnRemoteInitiate(c, frame);
        return true;
    }
    if (!c.established) {
        return false;
    }
    switch (frame.kind) {
        case FrameKind::Execute:
            OnRemoteExecute(c, frame);
            return true;
        case FrameKind::Ack: {
            if (c.forwarded.empty()) {
                return false;
            }
            // The answer hands our partner back its own block.
            const HGLOBAL block = c.forwarded.front();
            c.forwarded.pop_front();
            Post(c, WM_DDE_ACK, MAKELPARAM(frame.status, block.value));
            return true;
        }
        case FrameKind::Terminate:
            if (!c.remoteTerminated) {
                c.remoteTerminated = true;
                Post(c, WM_DDE_TERMINATE, 0);
            }
            if (c.localTerminated) {
                Finish(c);
            }
            return true;
        default:
            return false;
    }
}

// Reads what a conversation's socket holds; true when anything came.
bool ReadFrom(Conversation& c) {
    bool any = false;
    for (int i = 0; i < kFramesPerPoll && c.socket.open() && !c.finished; ++i) {
        Frame frame;
        switch (ReceiveFrame(c.socket, &frame)) {
            case ReceiveResult::Received:
                any = true;
                if (!OnFrame(c, frame)) {
                    ConnectionLost(c);
                }
                break;
            case ReceiveResult::Nothing:
                return any;
            case ReceiveResult::Closed:
            case ReceiveResult::Refused:
                ConnectionLost(c);
                return true;
        }
    }
    return any;
}

std::size_t LiveConversations() {
    std::size_t count = 0;
    for (const auto& c : TheLink().conversations) {
        count += c->finished ? 0 : 1;
    }
    return count;
}

bool AcceptConnections(Listener& listener) {
    bool any = false;
    for (int i = 0; i < kFramesPerPoll; ++i) {
        Socket socket = AcceptFrom(listener.socket);
        if (!socket.open()) {
            break;
        }
        any = true;
        if (!PeerIsOurUser(socket) || LiveConversations() >= kMaxConversations ||
            !IsWindow(listener.server)) {
            continue;  // closed at once
        }
        auto c = std::make_unique<Conversation>();
        c->socket = std::move(socket);
        c->partner = listener.server;
        c->awaitingInitiate = true;
        Conversation* added = c.get();
        TheLink().conversations.push_back(std::move(c));
        ReadFrom(*added);  // its initiate has usually come with it
    }
    return any;
}

// Waits up to the answer time for a server's answer to our initiate.
bool AwaitInitiateAck(const Socket& socket, Frame* answer) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
    for (;;) {
        switch (ReceiveFrame(socket, answer)) {
            case ReceiveResult::Received:
                return answer->kind == FrameKind::InitiateAck;
            case ReceiveResult::Closed:
            case ReceiveResult::Refused:
                return false;
            case ReceiveResult::Nothing:
                break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !WaitReadable(socket, static_cast<int>(left))) {
            return false;
        }
    }
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool RegisterServer(HWND server, const std::string& application) {
    if (!IsWindow(server)) {
        return false;
    }
    const std::string directory = ServerDirectory(true);
    if (directory.empty()) {
        return false;
    }
    auto listener = std::make_unique<Listener>();
    listener->path = directory + "/" + ServerSocketName(application, getpid());
    listener->socket = ListenAt(listener->path);
    if (!listener->socket.open()) {
        return false;
    }
    listener->server = server;
    // A second registration under the same name takes the place of the first.
    for (auto& old : TheLink().listeners) {
        if (old->path == listener->path) {
            old->socket.Close();
            old->path.clear();  // the file is the new one's now
        }
    }
    TheLink().listeners.push_back(std::move(listener));
    return true;
}

void BroadcastInitiate(HWND client, LPARAM atoms) {
    if (!IsWindow(client)) {
        return;
    }
    Busy busy;
    Frame initiate;
    initiate.kind = FrameKind::Initiate;
    initiate.application = AtomName(LOWORD(atoms));
    initiate.topic = AtomName(HIWORD(atoms));
    const std::string directory = ServerDirectory(false);
    if (directory.empty()) {
        return;
    }
    for (const std::string& path : ServerSockets(directory)) {
        if (ServerSocketProcess(FileName(path)) == getpid()) {
            continue;  // our own servers are windows of ours and have had the broadcast
        }
        Socket socket;
        switch (ConnectTo(path, &socket)) {
            case ConnectResult::Refused:
                RemoveStaleSocket(path);
                continue;
            case ConnectResult::Failed:
                continue;
            case ConnectResult::Connected:
                break;
        }
        Frame answer;
        if (!PeerIsOurUser(socket) || !SendFrame(socket, initiate, kSendWaitMs) ||
            !AwaitInitiateAck(socket, &answer)) {
            continue;
        }
        auto c = std::make_unique<Conversation>();
        c->peer = CreatePeer("DDE server " + FileName(path));
        if (!c->peer) {
            continue;
        }
        c->socket = std::move(socket);
        c->partner = client;
        c->established = true;
        const HWND peer = c->peer;
        TheLink().conversations.push_back(std::move(c));
        // The answer's atoms are the answerer's to add and the client's to delete.
        SendMessage(client, WM_DDE_ACK, peer.value,
                    MAKELPARAM(GlobalAddAtom(answer.application.c_str()),
                               GlobalAddAtom(answer.topic.c_str())));
    }
}

bool SocketsOpen() {
    Sweep();
    const Link& link = TheLink();
    for (const auto& listener : link.listeners) {
        if (listener->socket.open()) {
            return true;
        }
    }
    for (const auto& c : link.conversations) {
        if (c->socket.open()) {
            return true;
        }
    }
    return false;
}

bool PollSockets(int timeoutMs) {
    Sweep();
    Busy busy;
    Link& link = TheLink();
    std::vector<const Socket*> sockets;
    std::vector<Listener*> listeners;
    std::vector<Conversation*> conversations;
    for (const auto& listener : link.listeners) {
        if (listener->socket.open() && IsWindow(listener->server)) {
            sockets.push_back(&listener->socket);
            listeners.push_back(listener.get());
        }
    }
    for (const auto& c : link.conversations) {
        if (c->socket.open() && !c->finished) {
            sockets.push_back(&c->socket);
            conversations.push_back(c.get());
        }
    }
    if (sockets.empty()) {
        return false;
    }
    const std::vector<bool> ready = WaitAnyReady(sockets, timeoutMs);
    if (ready.empty()) {
        return false;
    }
    bool any = false;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (ready[i]) {
            any = AcceptConnections(*listeners[i]) || any;
        }
    }
    for (std::size_t i = 0; i < conversations.size(); ++i) {
        if (ready[listeners.size() + i]) {
            any = ReadFrom(*conversations[i]) || any;
        }
    }
    return any;
}

void ResetLink() {
    Link& link = TheLink();
    for (const auto& listener : link.listeners) {
        Unpublish(*listener);
    }
    // The windows are forgotten with the rest of core's state; nobody is told.
    link.listeners.clear();
    link.conversations.clear();
}

}  // namespace platform::dde

namespace platform {

BOOL RegisterDdeServer(HWND server, LPCSTR application) {
    return dde::RegisterServer(server, application != nullptr ? application : "") ? TRUE : FALSE;
}

}  // namespace platform
