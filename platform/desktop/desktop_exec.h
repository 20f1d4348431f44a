// Starting programs for WinExec on a Linux desktop, without a shell. Plain C++ and POSIX, so any
// backend can use it.
//
// "notepad.exe FILE" opens a private copy of FILE in the user's text viewer and returns at once, so
// the caller may delete the file (see viewer_copies.h; on Windows, Notepad is given the file and
// waited for until it has read it). The viewer is, in this order: the first line of
// $XDG_CONFIG_HOME/tallimo/viewer, $VISUAL, or the desktop's opener; when none can be started,
// tallimo-view, our own viewer, beside the running program or where the programs are installed.
// Any other command names one of our own programs ("progman.exe" starts progman), which is
// started from the running program's directory.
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
    // Windows: the longest wait for Notepad to read its file, and what runs during that wait.
    int viewerWaitMs = 10000;
    std::function<void()> whileWaiting;
    std::optional<std::string> programDirectory;  // where our own programs are; default: ours
    // Where a copy of a program (in a Tallimo directory) finds our helper programs when they are
    // not beside it; default: where the build or the package installed them.
    std::optional<std::string> installedDirectory;
};

UINT RunCommandLine(const std::string& commandLine, const std::string& dosDirectory,
                    const ExecOptions& options = {});

// A viewer that ended at once with a failure (a desktop opener with nothing to show text with)
// hands its copy of the report to our own viewer. A backend with an event loop calls this now and
// then after "notepad.exe FILE"; it says whether a viewer is still young enough to fail so.
bool RescueFailedViewers(const ExecOptions& options = {});

// The path of our own helper program `name` (the viewer, the clipboard's keeper): beside the
// running program, or, for a copy of the program elsewhere (the installer copies the programs into
// the Tallimo directory), where the build or the package installed the programs. "" when neither
// has it.
std::string OurHelperPath(const ExecOptions& options, const std::string& name);

// The pieces, for tests and for other backends.
std::vector<std::string> SplitWords(const std::string& text);
// "C:\\WINDOWS\\NOTEPAD.EXE" gives "notepad"; "" when the word is no plain program name.
std::string ProgramName(const std::string& word);
std::vector<std::string> ViewerCommand();
// The directory of the running executable.
std::string OwnProgramDirectory();

}  // namespace platform::desktop
