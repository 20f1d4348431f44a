// Starting programs for WinExec on a Linux desktop, without a shell. Plain C++ and POSIX, so any
// backend can use it.
//
// "notepad.exe FILE" opens FILE in the user's text viewer and returns once the viewer has read it,
// so the caller may delete the file afterwards. The viewer is, in this order: the first line of
// $XDG_CONFIG_HOME/tallimo/viewer, $VISUAL, or xdg-open. Any other command names one of our own
// programs ("progman.exe" starts progman), which is started from the running program's directory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::desktop {

// WinExec's answers: above 31 on success, else the reason.
constexpr UINT EXEC_STARTED = 33;
constexpr UINT EXEC_FILE_NOT_FOUND = 2;
constexpr UINT EXEC_PATH_NOT_FOUND = 3;

struct ExecOptions {
    int viewerWaitMs = 10000;            // the longest wait for the viewer to read its file
    std::function<void()> whileWaiting;  // called every few milliseconds during that wait
    std::optional<std::string> programDirectory;  // where our own programs are; default: ours
};

UINT RunCommandLine(const std::string& commandLine, const std::string& dosDirectory,
                    const ExecOptions& options = {});

// The pieces, for tests and for other backends.
std::vector<std::string> SplitWords(const std::string& text);
// "C:\\WINDOWS\\NOTEPAD.EXE" gives "notepad"; "" when the word is no plain program name.
std::string ProgramName(const std::string& word);
std::vector<std::string> ViewerCommand();
// The directory of the running executable.
std::string OwnProgramDirectory();

}  // namespace platform::desktop
