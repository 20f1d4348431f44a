// The sockets of DDE between processes: Unix sequenced-packet sockets, so each frame is one
// packet and a closed peer reads as the end. All of them are non-blocking and closed on exec;
// only a peer of our own user is talked to.
#pragma once

#include <string>

#include "dde/dde_wire.h"

namespace platform::dde {

// Owns a file descriptor.
class Socket {
  public:
    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() { Close(); }
    Socket(Socket&& other) noexcept : fd_(other.Release()) {}
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int fd() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    int Release();
    void Close();

  private:
    int fd_ = -1;
};

// A listening socket published at `path`: bound under a passing name and renamed into place
// once it listens, so that a client never meets it before it can answer.
Socket ListenAt(const std::string& path);

enum class ConnectResult { Connected, Refused, Failed };
// Refused: nothing listens there (a stale socket). Failed: anything else (busy, gone, not ours).
ConnectResult ConnectTo(const std::string& path, Socket* socket);

// The next connection waiting on a listening socket, or a closed Socket when there is none.
Socket AcceptFrom(const Socket& listener);

// True when the process at the other end runs as our user.
bool PeerIsOurUser(const Socket& socket);

// Sends one frame, waiting at most `timeoutMs` for room in the socket.
bool SendFrame(const Socket& socket, const Frame& frame, int timeoutMs);

enum class ReceiveResult {
    Received,  // *frame holds the next frame
    Nothing,   // nothing has come yet
    Closed,    // the peer has gone
    Refused,   // the packet was too large or no well-formed frame
};
ReceiveResult ReceiveFrame(const Socket& socket, Frame* frame);

// Waits at most `timeoutMs` until `socket` can be read (or has closed).
bool WaitReadable(const Socket& socket, int timeoutMs);

}  // namespace platform::dde
