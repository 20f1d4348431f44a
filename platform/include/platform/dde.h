// Serving DDE conversations to the other programs of this desktop. The DDE messages themselves
// (WM_DDE_INITIATE ...) are in win.h.
#pragma once

#include "platform/types.h"

namespace platform {

// Publishes `server` for `application` (e.g. "PROGMAN"), so that other programs' broadcast
// WM_DDE_INITIATE reaches it. A partner's initiate is sent to the window while the program waits
// for messages; its executes and terminates are posted. The publication ends when the window is
// destroyed or the process ends. FALSE when no socket can be published.
BOOL RegisterDdeServer(HWND server, LPCSTR application);

}  // namespace platform
