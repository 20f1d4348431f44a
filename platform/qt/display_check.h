// Whether Qt has a display to open windows on, decided before any Qt object exists, so that a
// program without one says so plainly instead of aborting inside the toolkit.
#pragma once

namespace platform::qt {

enum class DisplayChoice {
    Desktop,    // DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set
    Offscreen,  // none, but a scenario runs: draw into memory
    None,
};

DisplayChoice ChooseDisplay();

}  // namespace platform::qt
