/*
 * Runs one program from start to end under a scenario. The transcript is opened first, so that an
 * unreadable or faulty scenario can be reported in it; either ends the run before winMain is
 * called. Otherwise the backend is installed, started, and told the exit code before it is taken
 * out again.
 */
#include "headless/headless_run.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "headless/headless_backend.h"

namespace platform::headless {
namespace {

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream content;
    // An empty file sets the fail bit on content, not on file, so it still reads as an empty text.
    content << file.rdbuf();
    *text = content.str();
    return !file.bad();
}

}  // namespace

int RunHeadless(const std::string& scriptPath, const std::string& transcriptPath,
                const std::string& commandLine, WinMainProc winMain) {
    std::string openError;
    std::unique_ptr<Transcript> transcript = Transcript::Open(transcriptPath, &openError);
    if (!transcript) {
        // Without a transcript, standard error is the one place left for the message.
        std::fprintf(stderr, "%s\n", openError.c_str());
        return kScenarioErrorStatus;
    }
    std::string text;
    if (!ReadFile(scriptPath, &text)) {
        transcript->Write("error", {{"message", "cannot read the scenario " + scriptPath}});
        return kScenarioErrorStatus;
    }
    ReadResult read = ReadScenario(text);
    if (read.error) {
        transcript->Write("error", {{"message", *read.error}});
        return kScenarioErrorStatus;
    }

    HeadlessBackend backend(std::move(read.scenario), *transcript);
    SetBackend(&backend);
    backend.Start();
    HINSTANCE instance = ProgramInstance();
    // Any other non-null handle tells the program that a copy runs already.
    HINSTANCE previous = backend.AnotherCopyRunning("")
                             ? HINSTANCE{static_cast<WORD>(instance.value + 1)}
                             : HINSTANCE{};
    int exitCode = winMain(instance, previous, commandLine.c_str(), SW_SHOWNORMAL);
    backend.ProgramEnded(exitCode);
    // Core does not own the backend, which is a local here, so core must let go of it before this
    // function returns.
    SetBackend(nullptr);
    return exitCode;
}

}  // namespace platform::headless
