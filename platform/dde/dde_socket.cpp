/*
 * Carries frames between processes over Unix-domain sockets that keep packet boundaries, so one
 * packet is one frame and nothing has to be reassembled. One side publishes a socket file and
 * accepts connections, the other connects to that file, and both then send and receive frames in
 * the same way. The sockets are non-blocking; where a call waits, it does so in poll, with the
 * caller's time limit.
 */
#include "dde/dde_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform::dde {
namespace {

// Close-on-exec keeps a program started from this process from inheriting the descriptor and
// holding the connection open.
constexpr int kSocketType = SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC;
constexpr int kBacklog = 8;

bool AddressOf(const std::string& path, sockaddr_un* address) {
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    // The path must leave room for its terminator, so one that fills sun_path exactly is refused
    // too.
    if (path.empty() || path.size() >= sizeof address->sun_path) {
        return false;
    }
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    int rc;
    do {
        rc = poll(&entry, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    // Also true when poll reports an error or hangup; the send or receive that follows finds out
    // which.
    return rc > 0;
}

}  // namespace

Socket& Socket::operator=(Socket&& other) noexcept {
    // Without this test, moving a socket onto itself would close its descriptor.
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

int Socket::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Socket::Close() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

// The socket is bound under a passing name and renamed once it listens. A client that finds the
// file at the final path therefore never meets a socket that is not yet listening, which would
// refuse it and look stale. The rename also replaces an older file there.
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
        // A refusal means the file exists but nobody listens, so the caller may remove it. A full
        // backlog gives EAGAIN instead and counts as Failed, so a busy server keeps its file.
        return errno == ECONNREFUSED ? ConnectResult::Refused : ConnectResult::Failed;
    }
    *result = std::move(socket);
    return ConnectResult::Connected;
}

Socket AcceptFrom(const Socket& listener) {
    int fd;
    do {
        // The flags are given again because an accepted socket does not inherit them from the
        // listener.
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
        // Without MSG_NOSIGNAL, a partner that has gone would raise SIGPIPE, which by default ends
        // the process; this way send fails and the result is false.
        const ssize_t sent =
            send(socket.fd(), packet->data(), packet->size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent == static_cast<ssize_t>(packet->size())) {
            return true;
        }
        if (sent >= 0 || (errno != EAGAIN && errno != EINTR)) {
            return false;
        }
        // A full socket is waited for and the send tried again, while an interrupted send is
        // repeated at once.
        if (errno == EAGAIN && !WaitFor(socket.fd(), POLLOUT, timeoutMs)) {
            return false;
        }
    }
}

ReceiveResult ReceiveFrame(const Socket& socket, Frame* frame) {
    // One byte more than the largest frame, so that a larger packet shows as too large.
    static std::vector<unsigned char> buffer(kMaxFrameBytes + 1);
    ssize_t size;
    do {
        size = recv(socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    } while (size < 0 && errno == EINTR);
    if (size < 0) {
        // An empty socket is normal and leaves the connection usable; other errors, such as a
        // reset, count as its end.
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

}  // namespace platform::dde
