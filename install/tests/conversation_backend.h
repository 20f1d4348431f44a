// A backend for the installer's dialog tests: virtual time that jumps to the next timer when
// nothing else happens, message boxes answered from a queue, WinExec recorded, and stand-in
// shells that speak the PROGMAN conversation as hidden top-level windows of this process.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/quiet_backend.h"

namespace install::testing {

struct OpenedBox {
    platform::MessageBoxInfo info;
    platform::DWORD atMs = 0;
    bool ownerVisible = false;         // whether the owning dialog was visible behind the box
    std::vector<bool> entryViewShown;  // 310, 322, 101 visible and 440 hidden, at that moment
};

class ConversationBackend : public platform::QuietBackend {
  public:
    ConversationBackend();
    ~ConversationBackend() override;

    std::vector<OpenedBox> boxes;
    std::deque<int> answers;  // IDYES, IDNO, IDOK for the questions, in order
    std::vector<std::pair<std::string, platform::DWORD>> execs;  // command line, time
    std::function<void(const std::string&)> onExec;
    std::vector<std::pair<std::string, platform::DWORD>> statuses;  // texts of 440, time
    platform::DWORD now = 0;

    platform::DWORD NowMs() override { return now; }
    platform::DosDate Today() override { return {1995, 3, 15, 3}; }
    bool WaitForInput(std::optional<platform::DWORD> deadlineMs) override;
    void MessageBoxOpened(platform::HWND box, const platform::MessageBoxInfo& info) override;
    void TextChanged(platform::HWND window) override;
    platform::UINT Exec(const std::string& commandLine, const std::string&) override;

  private:
    platform::Backend* previous_;
};

// What a stand-in shell saw of its conversations.
struct ShellLog {
    std::vector<std::string> events;  // "initiate", "execute <command>", "terminate"
    std::vector<platform::HWND> clients;
};

// Creates a hidden top-level window that answers WM_DDE_INITIATE for PROGMAN|PROGMAN and
// acknowledges every WM_DDE_EXECUTE, logging into `log`.
platform::HWND CreateStandInShell(ShellLog* log);

}  // namespace install::testing
