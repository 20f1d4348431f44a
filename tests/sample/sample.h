// The sample dialog program: a main window with a modeless dialog inside it, written in the
// programs' own plain style. It is no product; the scenario tests drive it to show that the
// layer works end to end.
#pragma once

#include "platform/win.h"

namespace sample {

// Control ids of dialog "SAMPLE".
constexpr int IDC_DAILY = 101;
constexpr int IDC_WEEKLY = 102;
constexpr int IDC_TEXT = 111;
constexpr int IDC_TABLE = 112;
constexpr int IDC_MONTH = 120;
constexpr int IDC_NAME = 130;
constexpr int IDC_STATUS = 140;
constexpr int IDC_ASK = 150;
constexpr int IDC_COPY = 160;
constexpr int IDC_HELP = 170;
constexpr int IDC_NOTES = 180;
constexpr int IDC_INFO = 190;

constexpr int kNameLimit = 8;
constexpr platform::UINT kTickTimer = 7;
constexpr platform::UINT kTickMs = 1000;
constexpr int kTicks = 3;

constexpr const char kCaption[] = "Sample";

// Exit codes: closed from the system menu, or quit with Cancel (or Escape) and Yes.
constexpr int kExitClosed = 0;
constexpr int kExitQuit = 4;
constexpr int kExitRunning = 1;  // another copy runs
constexpr int kExitNoDialog = 2;

struct SampleState {
    platform::HINSTANCE instance;
    platform::HWND mainWindow;
    platform::HWND dialog;
    int ticks = 0;
    int exitCode = kExitClosed;
    char commandLine[64] = "";
};
extern SampleState sampleState;

void RegisterSampleResources();
platform::BOOL SAMPLEDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                             platform::LPARAM lParam);

}  // namespace sample
