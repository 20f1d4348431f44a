// Where the DDE servers of this desktop are published: one Unix socket per server in
// $XDG_RUNTIME_DIR/tallimo/dde, named after its application and process, "progman-1234.sock".
// Every directory on the way that we make is ours alone (mode 0700); one that is not (another
// user's, open to others, or a symbolic link) is never used.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform::dde {

// The servers' directory, made when `create` is set; "" when it does not exist (and may not be
// made) or is not private.
std::string ServerDirectory(bool create);

// "progman-1234.sock": the application's name in lower case, letters and digits only.
std::string ServerSocketName(const std::string& application, pid_t pid);
// The process a socket's name says it belongs to; 0 when the name is none of ours.
pid_t ServerSocketProcess(const std::string& fileName);

// The published sockets of a directory, by name.
std::vector<std::string> ServerSockets(const std::string& directory);

}  // namespace platform::dde
