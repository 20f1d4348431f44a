// Running a program under a scenario, headless: TALLIMO_SCRIPT without TALLIMO_BACKEND=qt.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform::headless {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
                            int showCommand);

// Reads the scenario at `scriptPath`, writes the transcript to `transcriptPath` (standard
// output when empty) and runs `winMain` with `commandLine`. Returns the process status: the
// program's exit code, or 70 after a scenario error (an unreadable or faulty scenario too).
int RunHeadless(const std::string& scriptPath, const std::string& transcriptPath,
                const std::string& commandLine, WinMainProc winMain);

}  // namespace platform::headless
