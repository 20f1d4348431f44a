// RunProgram: the layer's side of main(). It picks the backend, tells the program whether
// another copy runs, and hands it its command line.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "headless/headless_driver.h"
#include "platform/backend.h"
#include "program_entry.h"
#include "qt_loader.h"
#include "scenario/scripted_run.h"
#include "scenario/session.h"
#include "single_copy_lock.h"
#include "system_windows.h"

namespace platform {

namespace {

// --help and --version are answered on standard output before any backend exists.
bool AnswerInformationOption(int argc, char** argv, const char* usage,
                             const std::string& programName) {
    switch (entry::FindInformationOption(argc, argv)) {
        case entry::InformationOption::Help:
            std::fputs(usage, stdout);
            return true;
        case entry::InformationOption::Version:
            std::fputs(entry::VersionText(programName, TALLIMO_VERSION).c_str(), stdout);
            return true;
        case entry::InformationOption::None:
            break;
    }
    return false;
}

// The backend TALLIMO_BACKEND and TALLIMO_SCRIPT choose.
entry::BackendChoice ChosenBackend(const char* script) {
    return entry::ChooseBackend(script, std::getenv("TALLIMO_BACKEND"), SystemWindows());
}

// A run under the scenario `script`: on the headless driver, or on the real windows with
// TALLIMO_BACKEND=qt or win32. The scenario says whether another copy runs.
int RunScripted(int& argc, char** argv, const char* script) {
    const char* transcript = std::getenv("TALLIMO_TRANSCRIPT");
    std::optional<scenario::ScriptedRun> run =
        scenario::PrepareScriptedRun(script, transcript ? transcript : "");
    if (!run) {
        return scenario::kScenarioErrorStatus;
    }
    const entry::BackendChoice choice = ChosenBackend(script);
    if (choice == entry::BackendChoice::Headless) {
        headless::HeadlessDriver driver;
        return scenario::RunScripted(std::move(*run), driver, entry::JoinArguments(argc, argv),
                                     &::WinMain);
    }
    std::unique_ptr<scenario::Driver> driver = choice == entry::BackendChoice::Win32
                                                   ? LoadWin32Driver(argc, argv)
                                                   : LoadQtDriver(argc, argv);
    if (!driver) {
        return 1;  // the factory has said why
    }
    // After the factory: the toolkit takes its own arguments out of argv.
    return scenario::RunScripted(std::move(*run), *driver, entry::JoinArguments(argc, argv),
                                 &::WinMain);
}

}  // namespace

int RunProgram(int argc, char** argv, const char* usage, const char* identity) {
    const char* script = std::getenv("TALLIMO_SCRIPT");
    std::string programName = entry::ProgramNameOf(argc > 0 ? argv[0] : nullptr);
    if (usage != nullptr && AnswerInformationOption(argc, argv, usage, programName)) {
        return 0;
    }

    const bool scripted = script != nullptr && script[0] != '\0';
    if (scripted) {
        return ProcessExitStatus(RunScripted(argc, argv, script));
    }

    std::unique_ptr<Backend> backend = ChosenBackend(script) == entry::BackendChoice::Win32
                                           ? LoadWin32Backend(argc, argv)
                                           : LoadQtBackend(argc, argv);
    if (!backend) {
        return 1;  // the factory has said why
    }
    // After the factory: the toolkit takes its own arguments out of argv.
    std::string commandLine = entry::JoinArguments(argc, argv);
    SetBackend(backend.get());
    // The lock is held until the process ends.
    static entry::SingleCopyLock lock;
    bool anotherCopy = !lock.Acquire(identity != nullptr ? identity : programName);
    HINSTANCE instance = ProgramInstance();
    HINSTANCE previous =
        anotherCopy ? HINSTANCE{static_cast<WORD>(instance.value + 1)} : HINSTANCE{};
    int exitCode = ::WinMain(instance, previous, commandLine.c_str(), SW_SHOWNORMAL);
    backend->ProgramEnded(exitCode);
    SetBackend(nullptr);
    return ProcessExitStatus(exitCode);
}

}  // namespace platform
