// DDE between processes on Windows: one named pipe per server, in message mode so that a frame
// is one message. The pipe's security allows our user alone, remote clients are refused, and
// each end checks that the process at the other end runs as our user. A server is published by
// an empty file in the servers' directory; the pipe's name is made from that file's path, so a
// server is found exactly where it was published.
//
// Every handle is overlapped. Waiting is a short sleep between looks, which is what a message
// loop between timers needs and keeps the listener, the connections and the loop's other work in
// one thread.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "dde/dde_socket.h"
#include "dos/host_win32.h"
#include "platform/win32_api.h"

namespace platform::dde {

// Comes in two shapes: a listener's, with the pipe name, event and waiting instance, and an
// accepted connection's, with only `serverEnd` set. A client's Socket has none, so state() must be
// tested for null first. The system keeps the address of `overlapped` while a connect is pending;
// as the state lives behind a unique_ptr, moving the Socket does not move it.
struct SocketState {
    bool listener = false;
    bool serverEnd = false;  // a connection a listener accepted (else one we opened)
    std::wstring pipeName;
    // A listener's waiting pipe instance: connected once `waiting` is signalled.
    HANDLE waiting = INVALID_HANDLE_VALUE;
    HANDLE event = nullptr;
    OVERLAPPED overlapped{};
    bool connected = false;

    // AcceptFrom takes the pipe out of `waiting` when it hands it on, so a connection already
    // accepted is not closed with its listener.
    ~SocketState() {
        if (waiting != INVALID_HANDLE_VALUE) {
            CancelIo(waiting);
            CloseHandle(waiting);
        }
        if (event != nullptr) {
            CloseHandle(event);
        }
    }
};

namespace {

constexpr ::DWORD kPipeBuffer = static_cast<::DWORD>(kMaxFrameBytes + 1);
constexpr int kLookMs = 2;

HANDLE HandleOf(const Socket& socket) {
    return reinterpret_cast<HANDLE>(socket.handle());
}

using dos::Wide;

// "\\.\pipe\tallimo-dde-<hash of the published file's path>-<its name>".
std::wstring PipeNameOf(const std::string& path) {
    // Case and slash direction are folded before hashing, so `C:\Run\A` and `c:/run/a` give the
    // same hash. Client and server must both come to the same name, so a change here cuts off
    // servers that still use the old rule.
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : path) {
        const unsigned char folded = c == '\\' ? '/' : static_cast<unsigned char>(std::tolower(c));
        hash = (hash ^ folded) * 1099511628211ULL;
    }
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char digits[17];
    // Sixteen hex digits and the closing zero fill the 17 characters exactly.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return L"\\\\.\\pipe\\tallimo-dde-" + Wide(digits) + L"-" + Wide(name);
}

// The user the process runs as, in a buffer of its own.
std::vector<unsigned char> UserOf(HANDLE process) {
    std::vector<unsigned char> user;
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
        return user;
    }
    ::DWORD size = 0;
    // This first call is expected to fail and only reports the size needed; if it reports none,
    // `size` stays 0 and the result is empty. The SID pointer in the TOKEN_USER points into this
    // same buffer, so the vector may be moved, but a copy would still point into the original.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user.resize(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
        user.clear();
    }
    CloseHandle(token);
    return user;
}

// An empty buffer means that the user could not be found out. Two unknown users must not count as
// the same one, so either being empty gives false.
bool SameUser(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    const auto* first = reinterpret_cast<const TOKEN_USER*>(a.data());
    const auto* second = reinterpret_cast<const TOKEN_USER*>(b.data());
    return EqualSid(first->User.Sid, second->User.Sid) != FALSE;
}

// A security descriptor that lets our user alone open the pipe; nullptr when it cannot be made.
PSECURITY_DESCRIPTOR OnlyOurUser() {
    const std::vector<unsigned char> user = UserOf(GetCurrentProcess());
    if (user.empty()) {
        return nullptr;
    }
    wchar_t* sid = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid, &sid)) {
        return nullptr;
    }
    // The access list is protected from inherited entries (P) and holds one entry, which grants
    // all access (GA) to our SID; whoever is not named in it gets none. The descriptor made from
    // this text is allocated by the system, and the caller releases it with LocalFree.
    const std::wstring text = std::wstring(L"D:P(A;;GA;;;") + sid + L")";
    LocalFree(sid);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        return nullptr;
    }
    return descriptor;
}

// A new instance of the listener's pipe, waiting for its client.
bool WaitForClient(SocketState& state, bool first) {
    PSECURITY_DESCRIPTOR descriptor = OnlyOurUser();
    if (descriptor == nullptr) {
        return false;
    }
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
    // With the first-instance flag, creation fails if a pipe of this name already exists, so
    // ListenAt cannot join another server's pipe. Later instances come from AcceptFrom, while the
    // accepted one still exists, and must leave the flag out or they would fail too.
    const ::DWORD openMode =
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    HANDLE pipe = CreateNamedPipeW(
        state.pipeName.c_str(), openMode,
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, kPipeBuffer, kPipeBuffer, 0, &security);
    LocalFree(descriptor);
    if (pipe == INVALID_HANDLE_VALUE) {
        return false;
    }
    state.waiting = pipe;
    // The event is manual-reset and serves one instance after another, so the signal of the last
    // client has to be cleared before the next wait begins.
    state.overlapped = OVERLAPPED{};
    ResetEvent(state.event);
    state.overlapped.hEvent = state.event;
    state.connected = false;
    // An overlapped connect normally returns FALSE with ERROR_IO_PENDING, and the event is
    // signalled later. ERROR_PIPE_CONNECTED means that a client came between creating the pipe and
    // this call; no signal can be counted on then, so `connected` records it at once.
    if (ConnectNamedPipe(pipe, &state.overlapped)) {
        state.connected = true;
    } else {
        const ::DWORD error = GetLastError();
        if (error == ERROR_PIPE_CONNECTED) {
            state.connected = true;
        } else if (error != ERROR_IO_PENDING) {
            CloseHandle(pipe);
            state.waiting = INVALID_HANDLE_VALUE;
            return false;
        }
    }
    return true;
}

// Does not block: the event is tested with a timeout of 0. Once a client has been seen `connected`
// stays true, so repeated looks agree until AcceptFrom takes the pipe and WaitForClient starts
// afresh.
bool ClientWaiting(SocketState& state) {
    if (state.waiting == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (!state.connected && WaitForSingleObject(state.event, 0) == WAIT_OBJECT_0) {
        ::DWORD unused = 0;
        state.connected = GetOverlappedResult(state.waiting, &state.overlapped, &unused, FALSE) ||
                          GetLastError() == ERROR_PIPE_CONNECTED;
    }
    return state.connected;
}

// Finishes an overlapped transfer, waiting at most `timeoutMs` for it.
bool Finish(HANDLE pipe, OVERLAPPED* overlapped, ::DWORD* done, int timeoutMs) {
    // On a timeout the transfer is cancelled and then waited for (TRUE), because the system may
    // still write to the OVERLAPPED and the buffer until it has really ended, and SendFrame and
    // ReceiveFrame keep the OVERLAPPED on their stack. The result is false even if the transfer
    // got through at the last moment.
    if (WaitForSingleObject(overlapped->hEvent, static_cast<::DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
        CancelIo(pipe);
        GetOverlappedResult(pipe, overlapped, done, TRUE);
        return false;
    }
    return GetOverlappedResult(pipe, overlapped, done, FALSE) != FALSE;
}

enum class Readiness { Nothing, Readable, Closed };

// Tells what a socket has ready without taking anything from it. For a listener a waiting client
// counts as Readable; for a connection it is unread bytes, and a failing peek is taken as the peer
// having gone.
Readiness Look(const Socket& socket) {
    if (!socket.open()) {
        return Readiness::Closed;
    }
    if (socket.state() != nullptr && socket.state()->listener) {
        return ClientWaiting(*socket.state()) ? Readiness::Readable : Readiness::Nothing;
    }
    ::DWORD available = 0;
    if (!PeekNamedPipe(HandleOf(socket), nullptr, 0, nullptr, &available, nullptr)) {
        return Readiness::Closed;
    }
    return available > 0 ? Readiness::Readable : Readiness::Nothing;
}

}  // namespace

Socket::Socket() = default;
Socket::Socket(std::intptr_t handle) : handle_(handle) {}
Socket::Socket(std::intptr_t handle, std::unique_ptr<SocketState> state)
    : handle_(handle), state_(std::move(state)) {}
Socket::~Socket() {
    Close();
}
Socket::Socket(Socket&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), state_(std::move(other.state_)) {}

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, -1);
        state_ = std::move(other.state_);
    }
    return *this;
}

void Socket::Close() {
    // A listener's handle is the placeholder 0 and must not go to CloseHandle; its pipe and event
    // are closed when the state is reset below.
    if (handle_ != -1 && (state_ == nullptr || !state_->listener)) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
    handle_ = -1;
    state_.reset();
}

// The pipe listens before the published file names it, so a client never meets a file without
// a pipe behind it.
Socket ListenAt(const std::string& path) {
    auto state = std::make_unique<SocketState>();
    state->listener = true;
    state->pipeName = PipeNameOf(path);
    state->event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // On each early return from here on, the local `state` is destroyed and closes the event and
    // the pipe with it.
    if (state->event == nullptr || !WaitForClient(*state, true)) {
        return Socket();
    }
    const std::wstring published = Wide(path);
    const std::wstring passing = published + L".new";
    // CREATE_ALWAYS also empties a leftover of the same name. The file has to stay empty, since
    // RemoveStaleSocket deletes nothing that has a size.
    HANDLE file = CreateFileW(passing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Socket();
    }
    CloseHandle(file);
    // Replacing lets a new server take over the name from a stale file left by a dead one.
    if (!MoveFileExW(passing.c_str(), published.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(passing.c_str());
        return Socket();
    }
    // A listener's handle only says that it is open; its pipes are in its state.
    return Socket(0, std::move(state));
}

ConnectResult ConnectTo(const std::string& path, Socket* result) {
    // Without a published file the pipe is not tried at all, and the answer is Refused, the same
    // as for a file with no pipe behind it.
    if (GetFileAttributesW(Wide(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
        return ConnectResult::Refused;
    }
    const std::wstring name = PipeNameOf(path);
    // A client can find the pipe busy in the moment between another client's connect and the
    // listener's AcceptFrom, which makes the next instance. It then waits up to 500 ms and tries
    // once more. If the second try is busy as well it waits again and gives up, so the call can
    // block for about 1000 ms.
    for (int attempt = 0; attempt < 2; ++attempt) {
        HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            ::DWORD mode = PIPE_READMODE_MESSAGE;
            // A client's handle starts in byte mode, whatever the server chose. Without this
            // switch one read could return two frames run together.
            if (!SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr)) {
                CloseHandle(pipe);
                return ConnectResult::Failed;
            }
            *result = Socket(reinterpret_cast<std::intptr_t>(pipe), nullptr);
            return ConnectResult::Connected;
        }
        const ::DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return ConnectResult::Refused;  // published, but nothing listens: a stale file
        }
        if (error != ERROR_PIPE_BUSY || !WaitNamedPipeW(name.c_str(), 500)) {
            return ConnectResult::Failed;
        }
    }
    return ConnectResult::Failed;
}

Socket AcceptFrom(const Socket& listener) {
    SocketState* state = listener.state();
    if (state == nullptr || !state->listener || !ClientWaiting(*state)) {
        return Socket();
    }
    // Ownership of the pipe passes from the state to the new Socket. The next instance is made
    // right away, so that another client finds a pipe to connect to.
    HANDLE connected = std::exchange(state->waiting, INVALID_HANDLE_VALUE);
    WaitForClient(*state, false);
    auto end = std::make_unique<SocketState>();
    end->serverEnd = true;
    return Socket(reinterpret_cast<std::intptr_t>(connected), std::move(end));
}

bool PeerIsOurUser(const Socket& socket) {
    if (!socket.open() || (socket.state() != nullptr && socket.state()->listener)) {
        return false;
    }
    ULONG pid = 0;
    const bool serverEnd = socket.state() != nullptr && socket.state()->serverEnd;
    // Each end has to ask about the opposite one: the accepted side asks for the client's process,
    // the side that connected for the server's. Asking the wrong way round would name our own
    // process, and the check would then pass for anyone.
    const BOOL known = serverEnd ? GetNamedPipeClientProcessId(HandleOf(socket), &pid)
                                 : GetNamedPipeServerProcessId(HandleOf(socket), &pid);
    if (!known || pid == 0) {
        return false;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return false;
    }
    const bool same = SameUser(UserOf(process), UserOf(GetCurrentProcess()));
    CloseHandle(process);
    return same;
}

bool SendFrame(const Socket& socket, const Frame& frame, int timeoutMs) {
    const std::optional<std::string> packet = EncodeFrame(frame);
    if (!packet || !socket.open() || (socket.state() != nullptr && socket.state()->listener)) {
        return false;
    }
    OVERLAPPED overlapped{};
    // A fresh event for each send, so that its signal can belong to this transfer alone.
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (overlapped.hEvent == nullptr) {
        return false;
    }
    ::DWORD sent = 0;
    // The write either ends at once or goes on as ERROR_IO_PENDING, which Finish waits for; any
    // other error leaves `done` false. `packet` and `overlapped` must outlive the write, so there
    // is no return before it has ended.
    bool done = WriteFile(HandleOf(socket), packet->data(), static_cast<::DWORD>(packet->size()),
                          &sent, &overlapped) != FALSE;
    if (!done && GetLastError() == ERROR_IO_PENDING) {
        done = Finish(HandleOf(socket), &overlapped, &sent, timeoutMs);
    } else if (done) {
        GetOverlappedResult(HandleOf(socket), &overlapped, &sent, TRUE);
    }
    CloseHandle(overlapped.hEvent);
    return done && sent == packet->size();
}

ReceiveResult ReceiveFrame(const Socket& socket, Frame* frame) {
    // Looking first means that a read starts only when something is there, so an idle connection
    // gives Nothing without waiting.
    switch (Look(socket)) {
        case Readiness::Closed:
            return ReceiveResult::Closed;
        case Readiness::Nothing:
            return ReceiveResult::Nothing;
        case Readiness::Readable:
            break;
    }
    // One byte more than the largest frame, so that a larger message shows as too large.
    static std::vector<unsigned char> buffer(kMaxFrameBytes + 1);
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (overlapped.hEvent == nullptr) {
        return ReceiveResult::Closed;
    }
    ::DWORD size = 0;
    BOOL read = ReadFile(HandleOf(socket), buffer.data(), static_cast<::DWORD>(buffer.size()),
                         &size, &overlapped);
    ::DWORD error = read ? ERROR_SUCCESS : GetLastError();
    if (!read && error == ERROR_IO_PENDING) {
        read = Finish(HandleOf(socket), &overlapped, &size, 1000);
        error = read ? ERROR_SUCCESS : GetLastError();
    } else if (read) {
        GetOverlappedResult(HandleOf(socket), &overlapped, &size, TRUE);
    }
    // A message longer than the 65549-byte buffer comes in pieces, all but the last with
    // ERROR_MORE_DATA. One of 150000 bytes takes the read above and two in the loop: 65549, 65549
    // and 18902. One of exactly 65549 bytes skips this branch, and DecodeFrame refuses it for its
    // size.
    if (error == ERROR_MORE_DATA) {
        // The rest of a message too large is read and dropped, so the next frame starts clean.
        ::DWORD more = 0;
        do {
            ResetEvent(overlapped.hEvent);
            read = ReadFile(HandleOf(socket), buffer.data(), static_cast<::DWORD>(buffer.size()),
                            &more, &overlapped);
            if (!read && GetLastError() == ERROR_IO_PENDING) {
                read = Finish(HandleOf(socket), &overlapped, &more, 1000);
            }
        } while (!read && GetLastError() == ERROR_MORE_DATA);
        CloseHandle(overlapped.hEvent);
        return ReceiveResult::Refused;
    }
    CloseHandle(overlapped.hEvent);
    // Other read errors and an empty message are taken as the end of the connection, as a size of
    // 0 is on Linux.
    if (error != ERROR_SUCCESS || size == 0) {
        return ReceiveResult::Closed;
    }
    std::optional<Frame> decoded = DecodeFrame(buffer.data(), size);
    if (!decoded) {
        return ReceiveResult::Refused;
    }
    *frame = std::move(*decoded);
    return ReceiveResult::Received;
}

bool WaitReadable(const Socket& socket, int timeoutMs) {
    // WaitAnyReady gives an empty list only when the time ran out, so a list that is not empty
    // means that this one socket is ready.
    return !WaitAnyReady({&socket}, timeoutMs).empty();
}

std::vector<bool> WaitAnyReady(const std::vector<const Socket*>& sockets, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // The deadline is set once, on a clock that does not jump, so the sleeps do not add up beyond
    // it by more than about one look. A negative timeout counts as 0.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        std::vector<bool> ready;
        bool any = false;
        for (const Socket* socket : sockets) {
            // Closed counts as ready, so that the caller goes on to ReceiveFrame and learns of it.
            // The round goes through all sockets even after one is ready, which keeps the
            // positions in line with `sockets`.
            const bool now = Look(*socket) != Readiness::Nothing;
            ready.push_back(now);
            any = any || now;
        }
        if (any) {
            return ready;
        }
        // Tested after the look, so a timeout of 0 still looks once.
        if (Clock::now() >= deadline) {
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kLookMs));
    }
}

void RemoveStaleSocket(const std::string& path) {
    const std::wstring wide = Wide(path);
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    // A directory, a link or other reparse point, or a file with contents is left alone. No pipe
    // is looked for, so call this only once the server is known to be gone, for instance after
    // ConnectTo gave Refused.
    if (GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &facts) &&
        (facts.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        facts.nFileSizeHigh == 0 && facts.nFileSizeLow == 0) {
        DeleteFileW(wide.c_str());
    }
}

}  // namespace platform::dde
