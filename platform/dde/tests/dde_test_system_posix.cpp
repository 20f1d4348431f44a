/*
 * Makes a dead server and sends unframed packets with plain socket calls.
 */
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "dde_test_system.h"

namespace platform::dde::testing {

bool LeaveStaleServer(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closing does not unlink, so the file stays at `path` with no listener behind it.
    close(fd);
    return bound;
}

bool SendRaw(const Socket& socket, const std::string& packet) {
    // With MSG_NOSIGNAL a closed peer gives false instead of a SIGPIPE that would end the test.
    return send(socket.fd(), packet.data(), packet.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(packet.size());
}

}  // namespace platform::dde::testing
