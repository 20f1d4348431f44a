// The DDE conversation with Program Manager that creates the Tallimo group: one broadcast, the
// command, its acknowledgement and the end. When no shell answers, progman.exe is started and
// asked once more.
#pragma once

#include "platform/types.h"

namespace install {

using platform::BOOL;
using platform::HWND;
using platform::LPARAM;

void StartGroupConversation(HWND dialog);
BOOL OnDdeAck(HWND dialog, HWND sender, LPARAM lParam);
BOOL OnConversationTimer(HWND dialog);
void ReportNoProgramManager(HWND dialog);

}  // namespace install
