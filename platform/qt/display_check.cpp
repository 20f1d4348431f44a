/*
 * Decides where windows can be drawn from environment variables and, for a local X display, from
 * whether its socket accepts a connection. ChooseDisplay reads the variables in order of
 * precedence; for DISPLAY it calls XDisplayAnswers, which turns the name into a socket path and
 * tries it through Connects, first as an abstract name, then as a file. No state is kept and no Qt
 * object is needed.
 */
#include "display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace platform::qt {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Connects to an X server's local socket, in the abstract namespace or in the file system.
bool Connects(const std::string& path, bool abstract) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name begins with a zero byte, which the zeroed address already holds.
    std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) {
        close(fd);
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name is taken at its exact length, so a counted ending zero would name another
    // socket; a file path includes its zero.
    socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                              path.size() + (abstract ? 0 : 1));
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    close(fd);
    return connected;
}

}  // namespace

bool XDisplayAnswers(const std::string& display) {
    std::string rest = display;
    if (rest.rfind("unix:", 0) == 0) {
        rest.erase(0, 4);
    }
    if (rest.empty() || rest[0] != ':') {
        return true;  // another host, or a form only Xlib knows
    }
    // ":1.0" has its dot at 2, so one character is taken: "1".
    std::string number = rest.substr(
        1, rest.find('.') == std::string::npos ? std::string::npos : rest.find('.') - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return true;
    }
    std::string path = "/tmp/.X11-unix/X" + number;
    return Connects(path, true) || Connects(path, false);
}

DisplayChoice ChooseDisplay() {
    if (IsSet("QT_QPA_PLATFORM") || IsSet("WAYLAND_DISPLAY")) {
        return DisplayChoice::Desktop;
    }
    bool scripted = IsSet("TALLIMO_SCRIPT");
    if (IsSet("DISPLAY")) {
        if (XDisplayAnswers(std::getenv("DISPLAY"))) {
            return DisplayChoice::Desktop;
        }
        return scripted ? DisplayChoice::Offscreen : DisplayChoice::Unreachable;
    }
    return scripted ? DisplayChoice::Offscreen : DisplayChoice::None;
}

}  // namespace platform::qt
