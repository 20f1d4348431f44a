/*
 * Prepares a scripted run and carries it out. PrepareScriptedRun opens the transcript before it
 * reads the scenario, so that a fault in the scenario can still be recorded there. RunScripted
 * then takes over the result, installs a session as the backend, and calls the program's entry
 * point between the session's Start and Finish.
 */
#include "scenario/scripted_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenario/session.h"

namespace platform::scenario {
namespace {

// The scenario's text, or "" with the reason in *error.
bool ReadScript(const std::string& path, std::string* text, std::string* error) {
    std::error_code ignored;
    // On Linux a directory can be opened as a stream and fails only when read, so it is refused by
    // name first. A path that does not exist passes this test and fails at the open below.
    if (std::filesystem::is_directory(path, ignored)) {
        *error = std::strerror(EISDIR);
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = std::strerror(errno != 0 ? errno : ENOENT);
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    // An empty script is no error: copying nothing sets the fail bit of content, not of file, and
    // the text is simply empty.
    if (file.bad()) {
        *error = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    *text = content.str();
    return true;
}

}  // namespace

std::optional<ScriptedRun> PrepareScriptedRun(const std::string& scriptPath,
                                              const std::string& transcriptPath) {
    std::string openError;
    ScriptedRun run;
    run.transcript = Transcript::Open(transcriptPath, &openError);
    if (!run.transcript) {
        std::fprintf(stderr, "%s\n", openError.c_str());
        return std::nullopt;
    }
    std::string text, readError;
    std::optional<std::string> error;
    if (!ReadScript(scriptPath, &text, &readError)) {
        error = "cannot read the scenario " + scriptPath;
        std::fprintf(stderr, "%s: %s\n", error->c_str(), readError.c_str());
    } else if (ReadResult read = ReadScenario(text); read.error) {
        error = read.error;
    } else {
        run.scenario = std::move(read.scenario);
    }
    if (error) {
        // No session exists yet to handle a failed write, so this handler must be in place before
        // the event is written.
        run.transcript->OnWriteFailure(
            [](const std::string& why) { std::fprintf(stderr, "%s\n", why.c_str()); });
        run.transcript->Write("error", {{"message", *error}});
        return std::nullopt;
    }
    return run;
}

int RunScripted(ScriptedRun run, Driver& driver, const std::string& commandLine,
                WinMainProc winMain) {
    Session session(std::move(run.scenario), *run.transcript, driver);
    SetBackend(&session);
    session.Start();
    HINSTANCE instance = ProgramInstance();
    // Any other non-null handle tells the program that a copy runs already.
    HINSTANCE previous = session.AnotherCopyRunning("")
                             ? HINSTANCE{static_cast<WORD>(instance.value + 1)}
                             : HINSTANCE{};
    int exitCode = winMain(instance, previous, commandLine.c_str(), SW_SHOWNORMAL);
    session.Finish(exitCode);
    // The session is a local object. The backend pointer has to be cleared before it goes out of
    // scope, or later calls would reach a destroyed object.
    SetBackend(nullptr);
    return exitCode;
}

}  // namespace platform::scenario
