// Whether Qt has a display to open windows on, decided before any Qt object exists, so that a
// program without one says so plainly instead of aborting inside the toolkit.
#pragma once

#include <string>

namespace platform::qt {

enum class DisplayChoice {
    Desktop,      // QT_QPA_PLATFORM, WAYLAND_DISPLAY, or a DISPLAY that answers
    Offscreen,    // none, but a scenario runs: draw into memory
    None,         // nothing is set
    Unreachable,  // DISPLAY names a local X server that does not answer
};

DisplayChoice ChooseDisplay();

// For a local display name (":0", ":1.0", "unix:2"): whether an X server listens on it. Other
// names (another host) are taken to answer: only Qt can tell.
bool XDisplayAnswers(const std::string& display);

}  // namespace platform::qt
