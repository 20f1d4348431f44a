// The sockets of DDE between processes, where each frame is one packet and a closed peer reads
// as the end; only a peer of our own user is talked to. On Linux (dde_socket_posix.cpp) they are
// Unix sequenced-packet sockets, non-blocking and closed on exec, published as socket files. On
// Windows (dde_socket_win32.cpp) they are named pipes in message mode that only our user may
// open, published by an empty file of the same name that leads to the pipe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dde/dde_wire.h"

namespace platform::dde {

// What the system keeps beside a socket's handle (on Windows, a listener's waiting pipe).
struct SocketState;

// Owns the system's handle: a file descriptor on Linux, a pipe's HANDLE on Windows.
class Socket {
  public:
    Socket();
    explicit Socket(std::intptr_t handle);
    Socket(std::intptr_t handle, std::unique_ptr<SocketState> state);
    ~Socket();
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    std::intptr_t handle() const { return handle_; }
    int fd() const { return static_cast<int>(handle_); }  // Linux
    SocketState* state() const { return state_.get(); }
    bool open() const { return handle_ != -1; }
    void Close();

  private:
    std::intptr_t handle_ = -1;
    std::unique_ptr<SocketState> state_;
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

// Waits at most `timeoutMs` until one of `sockets` can be read, has closed or (a listener) has a
// connection waiting; which ones, by position. Empty when none became ready.
std::vector<bool> WaitAnyReady(const std::vector<const Socket*>& sockets, int timeoutMs);

// Removes a published socket whose server is gone: only a socket file of ours (on Windows, the
// empty file that stands for a pipe), never anything else.
void RemoveStaleSocket(const std::string& path);

}  // namespace platform::dde
