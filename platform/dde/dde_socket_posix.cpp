/*
 * Carries frames over Unix sockets, with EncodeFrame and DecodeFrame turning them into packets and
 * back. A server calls ListenAt, waits in WaitAnyReady and takes connections with AcceptFrom; a
 * client calls ConnectTo; from there both ends use SendFrame and ReceiveFrame alike. Sends and
 * receives return at once, so waiting is left to poll, in WaitFor and WaitAnyReady. Neither
 * ConnectTo nor AcceptFrom looks at who the peer is: that is a separate step, PeerIsOurUser.
 */
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "dde/dde_socket.h"

namespace platform::dde {
namespace {

constexpr int kSocketType = SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC;
constexpr int kBacklog = 8;

// The closing zero must fit too, hence `>=`: with Linux's 108-byte sun_path the longest path is
// 107 bytes, or 103 for ListenAt, which adds ".new" first.
bool AddressOf(const std::string& path, sockaddr_un* address) {
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address->sun_path) {
        return false;
    }
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// True also when poll reports an error or hang-up, which it does unasked; the caller's next send
// or recv finds out which.
bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    int rc;
    do {
        rc = poll(&entry, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

}  // namespace

// Nothing beside the descriptor on Linux.
struct SocketState {};

Socket::Socket() = default;
// Folds a negative value to -1, the one value open() tests, so a failed socket() or accept4()
// result can be passed straight in.
Socket::Socket(std::intptr_t handle) : handle_(handle < 0 ? -1 : handle) {}
Socket::Socket(std::intptr_t handle, std::unique_ptr<SocketState> state)
    : handle_(handle < 0 ? -1 : handle), state_(std::move(state)) {}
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
    if (handle_ >= 0) {
        close(fd());
        handle_ = -1;
    }
}

Socket ListenAt(const std::string& path) {
    const std::string passing = path + ".new";
    sockaddr_un address;
    if (!AddressOf(passing, &address)) {
        return Socket();
    }
    Socket socket(::socket(AF_UNIX, kSocketType, 0));
    if (!socket.open()) {
        return Socket();
    }
    // A leftover of ours under the passing name (a copy with our process number that died) is
    // in the way.
    unlink(passing.c_str());
    if (bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket.fd(), kBacklog) != 0) {
        unlink(passing.c_str());
        return Socket();
    }
    // The socket stays bound to the file itself, so renaming keeps it reachable, and a stale
    // socket file at `path` is replaced in one step.
    if (rename(passing.c_str(), path.c_str()) != 0) {
        unlink(passing.c_str());
        return Socket();
    }
    return socket;
}

ConnectResult ConnectTo(const std::string& path, Socket* result) {
    sockaddr_un address;
    if (!AddressOf(path, &address)) {
        return ConnectResult::Failed;
    }
    Socket socket(::socket(AF_UNIX, kSocketType, 0));
    if (!socket.open()) {
        return ConnectResult::Failed;
    }
    if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A socket file with no listener gives ECONNREFUSED; a missing file (ENOENT) or a full
        // backlog (EAGAIN) counts as Failed.
        return errno == ECONNREFUSED ? ConnectResult::Refused : ConnectResult::Failed;
    }
    *result = std::move(socket);
    return ConnectResult::Connected;
}

Socket AcceptFrom(const Socket& listener) {
    int fd;
    do {
        // On Linux an accepted socket does not inherit these flags from the listener. With no
        // connection waiting the result is -1, which becomes a closed Socket.
        fd = accept4(listener.fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return Socket(fd);
}

bool PeerIsOurUser(const Socket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(socket.fd(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == getuid();
}

bool SendFrame(const Socket& socket, const Frame& frame, int timeoutMs) {
    const std::optional<std::string> packet = EncodeFrame(frame);
    if (!packet || !socket.open()) {
        return false;
    }
    for (;;) {
        // A packet goes whole or not at all. MSG_NOSIGNAL turns a vanished peer into an error
        // instead of a SIGPIPE that could end the process.
        const ssize_t sent =
            send(socket.fd(), packet->data(), packet->size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent == static_cast<ssize_t>(packet->size())) {
            return true;
        }
        if (sent >= 0 || (errno != EAGAIN && errno != EINTR)) {
            return false;
        }
        if (errno == EAGAIN && !WaitFor(socket.fd(), POLLOUT, timeoutMs)) {
            return false;
        }
    }
}

// The static buffer is shared by all calls, so two threads must not receive at once.
ReceiveResult ReceiveFrame(const Socket& socket, Frame* frame) {
    // One byte more than the largest frame, so that a larger packet shows as too large.
    static std::vector<unsigned char> buffer(kMaxFrameBytes + 1);
    ssize_t size;
    do {
        size = recv(socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    } while (size < 0 && errno == EINTR);
    if (size < 0) {
        return errno == EAGAIN ? ReceiveResult::Nothing : ReceiveResult::Closed;
    }
    if (size == 0) {
        return ReceiveResult::Closed;
    }
    std::optional<Frame> decoded = DecodeFrame(buffer.data(), static_cast<std::size_t>(size));
    if (!decoded) {
        return ReceiveResult::Refused;
    }
    *frame = std::move(*decoded);
    return ReceiveResult::Received;
}

bool WaitReadable(const Socket& socket, int timeoutMs) {
    return WaitFor(socket.fd(), POLLIN, timeoutMs);
}

std::vector<bool> WaitAnyReady(const std::vector<const Socket*>& sockets, int timeoutMs) {
    std::vector<pollfd> fds;
    for (const Socket* socket : sockets) {
        fds.push_back({socket->fd(), POLLIN, 0});
    }
    int ready;
    do {
        // poll takes a negative timeout as no limit; here it becomes a single look.
        ready = poll(fds.data(), fds.size(), timeoutMs < 0 ? 0 : timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) {
        return {};
    }
    std::vector<bool> result;
    for (const pollfd& entry : fds) {
        result.push_back(entry.revents != 0);
    }
    return result;
}

void RemoveStaleSocket(const std::string& path) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a socket is left alone. Nothing here
    // asks whether a server still listens; the caller must know that.
    if (lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid()) {
        unlink(path.c_str());
    }
}

}  // namespace platform::dde
