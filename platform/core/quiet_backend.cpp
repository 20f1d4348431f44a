/*
 * Installs itself as the current backend while it lives and answers a wait for input by clicking a
 * push button in an open message box.
 */
#include "platform/quiet_backend.h"

namespace platform {

UnattendedBackend::UnattendedBackend() : previous_(CurrentBackend()) {
    SetBackend(this);
}

// Nested instances must end in reverse order, or an ended one could be put back.
UnattendedBackend::~UnattendedBackend() {
    SetBackend(previous_);
}

bool UnattendedBackend::WaitForInput(std::optional<DWORD>) {
    return ClickFirstButtonOfOpenBox();
}

bool ClickFirstButtonOfOpenBox() {
    for (HWND window : TopLevelWindows()) {
        if (!DescribeWindow(window).messageBox) {
            continue;
        }
        for (HWND child : ChildWindows(window)) {
            const std::optional<ControlKind> kind = DescribeWindow(child).kind;
            if (kind == ControlKind::PushButton || kind == ControlKind::DefPushButton) {
                return input::Click(child);
            }
        }
    }
    // WaitForMessage takes false as the end of input.
    return false;
}

}  // namespace platform
