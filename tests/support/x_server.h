// An X server of a test's own (Xvfb), for tests of what a person meets on a real desktop: the
// clipboard after a program ended, real keys sent to real windows (xdotool). Linux only.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace tallimo::testing {

// Whether a program is on the PATH.
bool OnPath(const std::string& program);

class XServer {
  public:
    XServer();  // on the first free display; display() is empty when Xvfb could not start
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::optional<std::string>& display() const { return display_; }
    // Runs a shell command line with DISPLAY set to this server; its standard output, or nullopt
    // when it failed.
    std::optional<std::string> Run(const std::string& commandLine) const;

  private:
    pid_t pid_ = 0;
    std::optional<std::string> display_;
};

}  // namespace tallimo::testing
