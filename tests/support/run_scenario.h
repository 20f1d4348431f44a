// Running a whole program under a scenario, for tests: the program runs headless in a fresh
// temporary directory of its own, and its transcript comes back as parsed events.
//
//   ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep",
//                                 "select 103 \"007\"\n"
//                                 "click 1\n",
//                                 {.files = {{"SER007.INI", "..."}}});
//   ASSERT_EQ(run.exitStatus, 0) << run.Summary();
//   EXPECT_EQ(run.First("messagebox")->StringOf("text"), "...");
//
// The run's directory holds:
//   work/      the program's working directory, and its HOME (so C: is work/)
//   config/    XDG_CONFIG_HOME      data/  XDG_DATA_HOME      runtime/  XDG_RUNTIME_DIR
//   scenario.txt, transcript.jsonl, stdout.txt, stderr.txt
// It is removed with the ScenarioRun, unless TALLIMO_KEEP_SCENARIO_DIRS is set in the test's
// environment (then its path is in the summary).
//
// In CMake: link tallimo_scenario_support, and make the test depend on the program it runs:
//   tallimo_test(MyScenarioTests SOURCES ... LIBS tallimo_scenario_support)
//   add_dependencies(MyScenarioTests tallorep)
//   target_compile_definitions(MyScenarioTests PRIVATE PROGRAM="$<TARGET_FILE:tallorep>")
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenario/json_text.h"

namespace tallimo::testing {

using platform::scenario::JsonValue;

struct ScenarioOptions {
    std::vector<std::string> arguments = {};  // argv[1] ...
    // Files written into work/ before the run: a path relative to work/ (directories are made)
    // and its bytes.
    std::vector<std::pair<std::string, std::string>> files = {};
    // Variables set for the program, over the defaults above ("" value: unset it).
    std::vector<std::pair<std::string, std::string>> environment = {};
    // Anything else to prepare, given the work/ directory's path.
    std::function<void(const std::string& workDirectory)> prepare = {};
    int timeoutSeconds = 60;  // a hung program is killed then, and the run fails
};

class TemporaryDirectory;

struct ScenarioRun {
    ScenarioRun();
    ~ScenarioRun();
    ScenarioRun(ScenarioRun&&) noexcept;
    ScenarioRun& operator=(ScenarioRun&&) noexcept;

    // The program's exit status; -1 when it was killed by a signal or the time-out, or never ran.
    int exitStatus = -1;
    // Why the run itself failed (could not start, timed out, unreadable transcript); "" if not.
    std::string failure;
    std::vector<JsonValue> events;
    std::string transcript;  // the JSON Lines as written
    std::string standardOutput;
    std::string standardError;
    std::string directory;      // the run's directory
    std::string workDirectory;  // its work/ directory

    // The events of one kind, in order; the first of them (nullptr if none).
    std::vector<JsonValue> Events(const std::string& event) const;
    const JsonValue* First(const std::string& event) const;
    // The `error` event's message, "" when there is none.
    std::string ErrorMessage() const;
    // A file of work/ ("" when it cannot be read).
    std::string ReadWorkFile(const std::string& relativePath) const;
    // Status, failure, stderr and the transcript: for a failing assertion's message.
    std::string Summary() const;

  private:
    std::unique_ptr<TemporaryDirectory> owner_;
    friend ScenarioRun RunScenario(const std::string&, const std::string&, const ScenarioOptions&);
};

// Whether the programs run on the real windows: the test's second run, NAME.qt (or NAME.win32 on
// Windows), with TALLIMO_TEST_BACKEND=qt (win32). There RunScenario runs each scenario headless
// too, and a transcript that differs from the headless one fails the test. The few things the
// automation contract lets differ there (time passes for real; `screenshot` works) are what a
// test may skip on:
//   if (OnRealWindows()) GTEST_SKIP() << "time is virtual only headless";
bool OnRealWindows();

// Runs `program` with TALLIMO_SCRIPT set to a file holding `scenario`.
ScenarioRun RunScenario(const std::string& program, const std::string& scenario,
                        const ScenarioOptions& options = {});

// Only the events whose `event` is one of `names`, in order: the part of a transcript a test
// compares.
std::vector<JsonValue> OnlyEvents(const std::vector<JsonValue>& events,
                                  std::initializer_list<std::string> names);

// The texts of the run's message boxes, in the order they opened.
std::vector<std::string> BoxTexts(const ScenarioRun& run);

// One event per line, as JSON: for failure messages.
std::string Describe(const std::vector<JsonValue>& events);

}  // namespace tallimo::testing
