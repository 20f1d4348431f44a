// A stand-in for the program-group shell: a hidden top-level window of its own class that
// serves DDE for application and topic PROGMAN, as the shell does. It answers a broadcast
// WM_DDE_INITIATE with a WM_DDE_ACK sent back at once (so the answer arrives inside the
// broadcast), acknowledges each WM_DDE_EXECUTE with a posted WM_DDE_ACK that hands the command
// block back, and answers WM_DDE_TERMINATE with its own. Every step is a `dde` event.
#pragma once

#include "platform/win.h"
#include "scenario/transcript.h"

namespace platform::scenario {

class ProgmanStandIn {
  public:
    static constexpr const char* kClassName = "Progman";

    // Registers the class and creates the window; it answers only once `Answer` was called.
    ProgmanStandIn(Transcript& transcript, bool answering);
    ~ProgmanStandIn();
    ProgmanStandIn(const ProgmanStandIn&) = delete;
    ProgmanStandIn& operator=(const ProgmanStandIn&) = delete;

    // The shell was started: from now on it answers.
    void Answer() { answering_ = true; }
    bool answering() const { return answering_; }
    HWND window() const { return window_; }

  private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Record(const char* call, HWND from, HWND to, const std::string* command = nullptr);

    Transcript& transcript_;
    bool answering_;
    HWND window_;
};

}  // namespace platform::scenario
