// DDE between processes. A broadcast WM_DDE_INITIATE reaches, besides the program's own
// top-level windows, every DDE server published on this desktop (see server_directory.h). Each
// remote partner of a conversation gets a local stand-in: a hidden top-level window of ours that
// the program talks to as to the partner itself. What the program posts to the stand-in travels
// through the conversation's socket; what the partner sends arrives as messages from the
// stand-in: the answer to an initiate sent inside the broadcast, everything else posted into the
// queue. Atoms travel by name and are added again here; command blocks travel by contents, and an
// acknowledgement hands the program back its own block.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform::dde {

// For a program that serves DDE: publishes `server` for `application` (e.g. "PROGMAN"), so that
// other programs' broadcasts reach it. A partner's initiate is sent to the window while the
// program waits for messages; its executes and terminates are posted. The publication ends when
// the window is destroyed or the process ends. False when no socket can be published.
bool RegisterServer(HWND server, const std::string& application);

// ---- For platform core ----
// The remote half of SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, atoms): each server
// found is asked in turn and given a short while to answer.
void BroadcastInitiate(HWND client, LPARAM atoms);
// Whether a conversation or a published server has a socket to watch.
bool SocketsOpen();
// Takes in what has arrived on the sockets, waiting at most `timeoutMs` (real time) for the
// first of it. True when something came (messages may have been posted or sent).
bool PollSockets(int timeoutMs);
// Closes every socket and forgets every conversation (ResetCoreState); published sockets are
// removed.
void ResetLink();

}  // namespace platform::dde
