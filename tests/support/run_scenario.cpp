/*
 * Runs a program in a directory tree of its own and turns the transcript it leaves into events a
 * test can query. RunScenario builds the tree, writes the files and the scenario, overlays the
 * environment, starts the process, then reads back its output and parses the transcript line by
 * line. The ScenarioRun it returns owns the directory, so the files can be inspected until that
 * object is destroyed. The test process's own TALLIMO_TEST_BACKEND picks the backend and is unset
 * for a moment while a comparison run is made.
 */
#include "run_scenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "run_process.h"
#include "test_env.h"

namespace tallimo::testing {

namespace fs = std::filesystem;

// Ties the directory's life to the ScenarioRun that holds it. It stays outside the unnamed
// namespace because the header forward-declares it for owner_.
class TemporaryDirectory {
  public:
    explicit TemporaryDirectory(std::string path) : path_(std::move(path)) {}
    ~TemporaryDirectory() {
        // Only the variable's presence counts, so even an empty value keeps the directory.
        if (std::getenv("TALLIMO_KEEP_SCENARIO_DIRS") == nullptr) {
            std::error_code ignored;
            // The error_code overload keeps a file system error from being thrown out of a
            // destructor.
            fs::remove_all(path_, ignored);
        }
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

namespace {

// A file that cannot be opened gives "" and no error, so a program that wrote no transcript simply
// has an empty one.
std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::error_code ignored;
    // An error here is not reported by itself: opening the file then fails, and the result is
    // false.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// The backend the programs run on: headless, or the real widgets when the test runs with
// TALLIMO_TEST_BACKEND=qt or win32 (a test's own TALLIMO_BACKEND in its options wins).
std::optional<std::string> TestBackend() {
    const char* backend = std::getenv("TALLIMO_TEST_BACKEND");
    return backend != nullptr && *backend ? std::optional<std::string>(backend) : std::nullopt;
}

std::string MakeRunDirectory() {
    return MakeTemporaryDirectory("tallimo-scenario");
}

}  // namespace

// These are defaulted here and not in the header because destroying the unique_ptr needs the
// complete TemporaryDirectory, which only this file defines.
ScenarioRun::ScenarioRun() = default;
ScenarioRun::~ScenarioRun() = default;
ScenarioRun::ScenarioRun(ScenarioRun&&) noexcept = default;
ScenarioRun& ScenarioRun::operator=(ScenarioRun&&) noexcept = default;

namespace {

// The 1-based number of the first line where two texts differ.
int FirstDifferentLine(const std::string& a, const std::string& b) {
    int line = 1;
    // Stops at the first unequal byte or at the end of the shorter text: "a\nb" against "a\nc"
    // passes one newline and gives 2, and so does "a\n" against "a\nb".
    for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) {
        line += a[i] == '\n' ? 1 : 0;
    }
    return line;
}

}  // namespace

// Any other value counts as not real here, though RunScenario still hands it to the program as
// TALLIMO_BACKEND.
bool OnRealWindows() {
    return TestBackend() == "qt" || TestBackend() == "win32";
}

ScenarioRun RunScenario(const std::string& program, const std::string& scenario,
                        const ScenarioOptions& options) {
    ScenarioRun run;
    std::string directory = MakeRunDirectory();
    if (directory.empty()) {
        run.failure = "cannot make a temporary directory";
        return run;
    }
    // Ownership is taken before any later step can fail, so an early return still removes the
    // directory along with the run.
    run.owner_ = std::make_unique<TemporaryDirectory>(directory);
    run.directory = directory;
    run.workDirectory = directory + "/work";
    for (const char* sub : {"work", "config", "data", "runtime"}) {
        fs::create_directories(directory + "/" + sub);
    }
    // XDG_RUNTIME_DIR must be accessible to its owner alone, whatever the umask gave it.
    fs::permissions(directory + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    for (const auto& [path, bytes] : options.files) {
        if (!WriteWhole(run.workDirectory + "/" + path, bytes)) {
            run.failure = "cannot write " + path;
            return run;
        }
    }
    PrepareRunDirectory(directory, run.workDirectory);
    // The callback comes after options.files are written, so it can change or remove them. With
    // real widgets it is called a second time, for the headless run's own work directory.
    if (options.prepare) {
        options.prepare(run.workDirectory);
    }
    std::string scenarioPath = directory + "/scenario.txt";
    std::string transcriptPath = directory + "/transcript.jsonl";
    WriteWhole(scenarioPath, scenario);

    std::map<std::string, std::optional<std::string>> overrides = {
        {"TALLIMO_SCRIPT", scenarioPath},
        {"TALLIMO_TRANSCRIPT", transcriptPath},
        {"TALLIMO_BACKEND", TestBackend()},
        {"HOME", run.workDirectory},
        {"XDG_CONFIG_HOME", directory + "/config"},
        {"XDG_DATA_HOME", directory + "/data"},
        {"XDG_RUNTIME_DIR", directory + "/runtime"},
        {"PWD", run.workDirectory},
    };
    if (TestBackend()) {
        overrides["QT_QPA_PLATFORM"] = "offscreen";  // never on the developer's desktop
    }
    // Applied last, so a test's own entries replace the defaults above, TALLIMO_BACKEND and
    // QT_QPA_PLATFORM included.
    for (const auto& [name, value] : options.environment) {
        overrides[name] = value.empty() ? std::nullopt : std::optional<std::string>(value);
    }
    run.exitStatus = RunProcess(program, options.arguments, EnvironmentWith(overrides),
                                run.workDirectory, directory + "/stdout.txt",
                                directory + "/stderr.txt", options.timeoutSeconds, &run.failure);
    // These are read whatever the outcome, so a run that timed out still shows what it had
    // written.
    run.standardOutput = ReadWhole(directory + "/stdout.txt");
    run.standardError = ReadWhole(directory + "/stderr.txt");
    run.transcript = ReadWhole(transcriptPath);

    std::istringstream lines(run.transcript);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string error;
        std::optional<JsonValue> event = platform::scenario::ParseJson(line, &error);
        if (!event || !event->Find("event")) {
            if (run.failure.empty()) {
                run.failure = "transcript line " + std::to_string(number) +
                              " is no event: " + (error.empty() ? "no event field" : error);
            }
            continue;
        }
        run.events.push_back(std::move(*event));
    }
    // On the real widgets the same scenario must give the transcript it gives headless: the
    // run is made headless too, and a difference is a failure of the test.
    static bool headlessToo = false;
    // The nested call finds TALLIMO_TEST_BACKEND unset and the flag raised, so the recursion goes
    // one level deep.
    if (OnRealWindows() && !headlessToo) {
        headlessToo = true;
        // The value is copied before the variable is unset, because it has to be put back for the
        // scenarios that follow.
        const std::string realBackend = *TestBackend();
        UnsetEnvironment("TALLIMO_TEST_BACKEND");
        const ScenarioRun headless = RunScenario(program, scenario, options);
        SetEnvironment("TALLIMO_TEST_BACKEND", realBackend);
        headlessToo = false;
        // ADD_FAILURE is not fatal: the test is marked as failed, but the caller still gets the
        // real widgets' run.
        if (headless.transcript != run.transcript) {
            ADD_FAILURE() << "the real widgets' transcript differs from the headless one at line "
                          << FirstDifferentLine(headless.transcript, run.transcript)
                          << "\n--- headless ---\n"
                          << headless.transcript << "--- real widgets ---\n"
                          << run.transcript;
        }
    }
    return run;
}

std::vector<JsonValue> ScenarioRun::Events(const std::string& event) const {
    return OnlyEvents(events, {event});
}

// The pointer refers into this run's events, so it must not outlive the run or a change to that
// vector.
const JsonValue* ScenarioRun::First(const std::string& event) const {
    for (const JsonValue& e : events) {
        if (e.StringOf("event") == event) {
            return &e;
        }
    }
    return nullptr;
}

std::string ScenarioRun::ErrorMessage() const {
    const JsonValue* error = First("error");
    return error ? error->StringOf("message") : "";
}

std::string ScenarioRun::ReadWorkFile(const std::string& relativePath) const {
    return ReadWhole(workDirectory + "/" + relativePath);
}

std::string ScenarioRun::Summary() const {
    std::ostringstream out;
    out << "exit status " << exitStatus;
    if (!failure.empty()) {
        out << "; " << failure;
    }
    if (std::getenv("TALLIMO_KEEP_SCENARIO_DIRS") != nullptr) {
        out << "; kept in " << directory;
    }
    out << "\n--- stderr ---\n" << standardError << "--- transcript ---\n" << transcript;
    return out.str();
}

std::vector<JsonValue> OnlyEvents(const std::vector<JsonValue>& events,
                                  std::initializer_list<std::string> names) {
    std::vector<JsonValue> result;
    for (const JsonValue& event : events) {
        for (const std::string& name : names) {
            if (event.StringOf("event") == name) {
                result.push_back(event);
                // One match is enough; without the break, a name listed twice would add the event
                // twice.
                break;
            }
        }
    }
    return result;
}

std::vector<std::string> BoxTexts(const ScenarioRun& run) {
    std::vector<std::string> texts;
    for (const JsonValue& box : run.Events("messagebox")) {
        texts.push_back(box.StringOf("text"));
    }
    return texts;
}

std::string Describe(const std::vector<JsonValue>& events) {
    std::string text;
    for (const JsonValue& event : events) {
        text += event.Write() + "\n";
    }
    return text;
}

}  // namespace tallimo::testing
