// RunProgram: the layer's side of main(). It picks the backend, tells the program whether
// another copy runs, and hands it its command line.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "headless/headless_run.h"
#include "platform/backend.h"
#include "program_entry.h"
#include "qt_loader.h"
#include "single_copy_lock.h"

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

}  // namespace

int RunProgram(int argc, char** argv, const char* usage) {
    const char* script = std::getenv("TALLIMO_SCRIPT");
    std::string programName = entry::ProgramNameOf(argc > 0 ? argv[0] : nullptr);
    if (usage != nullptr && AnswerInformationOption(argc, argv, usage, programName)) {
        return 0;
    }

    if (entry::ChooseBackend(script, std::getenv("TALLIMO_BACKEND")) ==
        entry::BackendChoice::Headless) {
        const char* transcript = std::getenv("TALLIMO_TRANSCRIPT");
        return ProcessExitStatus(headless::RunHeadless(
            script, transcript ? transcript : "", entry::JoinArguments(argc, argv), &::WinMain));
    }

    std::unique_ptr<Backend> backend = LoadQtBackend(argc, argv);
    if (!backend) {
        return 1;  // the factory has said why
    }
    // After the factory: the toolkit takes its own arguments out of argv.
    std::string commandLine = entry::JoinArguments(argc, argv);
    SetBackend(backend.get());
    // Scripted, the scenario says whether another copy runs; else the lock file does. The lock
    // is held until the process ends.
    static entry::SingleCopyLock lock;
    bool anotherCopy = script != nullptr && script[0] != '\0'
                           ? backend->AnotherCopyRunning(programName)
                           : !lock.Acquire(programName);
    HINSTANCE instance = ProgramInstance();
    HINSTANCE previous =
        anotherCopy ? HINSTANCE{static_cast<WORD>(instance.value + 1)} : HINSTANCE{};
    int exitCode = ::WinMain(instance, previous, commandLine.c_str(), SW_SHOWNORMAL);
    backend->ProgramEnded(exitCode);
    SetBackend(nullptr);
    return ProcessExitStatus(exitCode);
}

}  // namespace platform
