#include "testing/recording_backend.h"

#include "platform/win.h"

using namespace platform;

RecordingBackend::RecordingBackend() : previous_(CurrentBackend()) {
    SetBackend(this);
}

RecordingBackend::~RecordingBackend() {
    SetBackend(previous_);
}

void RecordingBackend::MessageBoxOpened(HWND, const MessageBoxInfo& info) {
    messageBoxes.push_back(info);
}

// The only input this backend ever gives: a click on the first button of an open message box.
bool RecordingBackend::WaitForInput(std::optional<DWORD>) {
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
    return false;
}
