// The shell's DDE server: a hidden top-level window that answers conversations for application
// and topic PROGMAN and carries out their execute commands on the program groups.
#pragma once

#include "platform/types.h"
#include "program_groups.h"

namespace progman {

constexpr const char* kServerClass = "Progman";
constexpr platform::WORD kAckPositive = 0x8000;  // fAck: the command was carried out

// Registers the class and creates the window; the groups are kept, not owned. A server started
// on demand ends the program when its last conversation has ended, or after a minute without
// any; otherwise it serves until its window is destroyed.
platform::HWND CreateProgmanServer(platform::HINSTANCE instance, ProgramGroups* groups,
                                   bool onDemand);

platform::LRESULT ProgmanServerProc(platform::HWND window, platform::UINT message,
                                    platform::WPARAM wParam, platform::LPARAM lParam);

}  // namespace progman
