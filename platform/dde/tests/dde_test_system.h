// What the DDE tests do differently on each system: a published server that nobody listens on
// any more, and bytes sent into a connection as they are, bypassing the frames.
#pragma once

#include <string>

#include "dde/dde_socket.h"

namespace platform::dde::testing {

// What a server that crashed leaves at `path`: a socket file nobody listens on (Linux), the
// empty published file of a pipe that is gone (Windows). False when it could not be made.
bool LeaveStaleServer(const std::string& path);

// Sends `packet` as one packet (one message of the pipe on Windows).
bool SendRaw(const Socket& socket, const std::string& packet);

}  // namespace platform::dde::testing
