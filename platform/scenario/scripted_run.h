// Running a program under a scenario (TALLIMO_SCRIPT) on a backend's driver: the headless one,
// or real windows with TALLIMO_BACKEND=qt.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/types.h"
#include "scenario/driver.h"
#include "scenario/scenario.h"
#include "scenario/transcript.h"

namespace platform::scenario {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
                            int showCommand);

struct ScriptedRun {
    std::unique_ptr<Transcript> transcript;
    Scenario scenario;
};

// Opens the transcript at `transcriptPath` (standard output when empty) and reads the scenario
// at `scriptPath`. nullopt after telling why on standard error (and, once the transcript is
// open, in an `error` event): the run then ends with kScenarioErrorStatus.
std::optional<ScriptedRun> PrepareScriptedRun(const std::string& scriptPath,
                                              const std::string& transcriptPath);

// Runs `winMain` with `commandLine` on a session over `driver`. Returns the program's exit
// code; a scenario error ends the process with kScenarioErrorStatus.
int RunScripted(ScriptedRun run, Driver& driver, const std::string& commandLine,
                WinMainProc winMain);

}  // namespace platform::scenario
