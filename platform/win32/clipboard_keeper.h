// The clipboard's keeper on Windows: a role of the program itself (platform/program_roles.h).
// Under Wine the clipboard lives in the desktop's process, which ends soon after the last program
// with a window; the next program then starts a new one that fills the clipboard from the X
// server's (empty) selection. So a program that ends with its text on the clipboard starts its
// own file again as the keeper, which takes the text over and keeps it there (and the desktop's
// process with it, which serves the text to X programs too) until another program empties the
// clipboard.
#pragma once

namespace platform::win32 {

// Starts this program's own file in the keeper's role; false when it could not be started.
bool StartClipboardKeeper();

// The keeper's role: takes over the clipboard's text and holds it until another program empties
// the clipboard. The process's exit code: 0, or 1 when there was nothing to take over.
int RunClipboardKeeper();

}  // namespace platform::win32
