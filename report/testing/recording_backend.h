// A backend for tests that need no window: it records every message box and answers it with
// its first button (OK for the boxes the report program's operations show), and otherwise
// behaves like a machine where nothing happens.
#pragma once

#include <vector>

#include "platform/quiet_backend.h"

class RecordingBackend : public platform::UnattendedBackend {
  public:
    std::vector<platform::MessageBoxInfo> messageBoxes;  // in the order they were opened

    platform::DosDate Today() override { return {1994, 4, 2, 6}; }
    void MessageBoxOpened(platform::HWND, const platform::MessageBoxInfo& info) override {
        messageBoxes.push_back(info);
    }
};
