// The platform's backend for the command line: no window is ever shown. The few message boxes
// that the store and the generators can still show (a file that cannot be opened or written)
// are printed on standard error and answered with their first button, and today is the
// machine's own date.
#pragma once

#include <string>

#include "platform/quiet_backend.h"

class CommandLineBackend : public platform::UnattendedBackend {
  public:
    explicit CommandLineBackend(std::string program);  // becomes the current backend

    int boxesShown = 0;  // how many boxes were printed

    platform::DWORD NowMs() override;
    platform::DosDate Today() override;
    platform::DosTime TimeOfDay() override;
    void MessageBoxOpened(platform::HWND box, const platform::MessageBoxInfo& info) override;

  private:
    std::string program_;
};
