// The system's part of WinExec: starting programs and the viewer. desktop_exec_posix.cpp and
// desktop_exec_win32.cpp answer it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop_exec.h"

namespace platform::desktop {

// The viewer when no setting names one: the desktop's opener, or Windows' Notepad.
std::vector<std::string> DefaultViewer();
// The path of our program `name` in `directory`; "" when there is no such program to start.
std::string OurProgramPath(const std::string& directory, const std::string& name);
bool Readable(const std::string& path);

// Starts `argv` (argv[0] looked up on the search path) with `file` appended: on Linux a private
// copy of it, and returns at once; on Windows the file itself, and waits until Notepad has read
// it, failed, or options.viewerWaitMs ran out. False when the viewer could not be started.
bool StartViewer(const std::vector<std::string>& argv, const std::optional<std::string>& file,
                 const ExecOptions& options);
// The copies of viewers that failed at once, given to `ownViewer` (a full path); see
// RescueFailedViewers. Whether a viewer is still young enough to fail so.
bool GiveFailedViewersCopiesTo(const std::string& ownViewer);
// Starts argv[0] (a full path) without waiting for it.
bool StartProgram(const std::vector<std::string>& argv);
// Lets go of started programs that have ended.
void ForgetFinishedPrograms();

}  // namespace platform::desktop
