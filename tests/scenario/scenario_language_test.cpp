// The scenario language as a program meets it: every fault is an `error` event that names it,
// the last event of the transcript, and the process ends with status 70.
#include <gtest/gtest.h>

#include "run_scenario.h"

namespace tallimo::testing {
namespace {

// Differs from the statuses the sample itself ends with in its tests (0, 1, 2 and 4), so a
// scenario fault cannot pass for an ending of the program.
constexpr int kScenarioError = 70;

struct FaultCase {
    const char* scenario;
    const char* message;
};

TEST(ScenarioLanguage, FaultsAreErrorEventsWithStatus70) {
    const FaultCase cases[] = {
        // Read before the program starts.
        {"dump\nclack 1\n", "line 2: unknown line \"clack\""},
        {"type 130 \"abc\n", "line 1: bad quoting: the string has no closing quote"},
        {"wait soon\n", "line 1: bad number \"soon\" for wait"},
        {"click\n", "line 1: missing control id after click"},
        {"close 1\n", "line 1: extra argument \"1\" after close"},
        {"date 1994-13-01\n",
         "line 1: bad date \"1994-13-01\" (no such day between 1980 and 2107)"},
        {"click 1\nversion 3.10\n",
         "line 2: version describes the system and must come before the first answer or action "
         "(line 1)"},
        {"dump\nscreenshot dialog.png\n",
         "line 2: screenshot needs TALLIMO_BACKEND=qt (the headless backend draws nothing)"},
        // Found as the program runs.
        {"click 1\n", "missing answer for message box \"Sample\": \"Please type a name.\""},
        {"click 999\n", "line 1: no control 999 in the active window \"SampleMain\""},
        {"type 140 x\n", "line 1: control 140 (static) of \"SampleMain\" is not an edit"},
        {"click 130\n", "line 1: control 130 (edit) of \"SampleMain\" is not a button"},
        {"select 120 Dec\n", "line 1: control 120 has no item starting with \"Dec\""},
        {"check 101 off\n",
         "line 1: a click does not clear radio button 101; check another one of its group"},
        {"click 150\nclick 1\n", "line 2: no control 1 in the active window \"#messagebox\""},
        {"answer Retry\nclick 150\n",
         "line 1: answer Retry, but the message box \"Sample\": \"Start the timer?\" has the "
         "buttons yesnocancel"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        // The scenario text itself picks out the case to leave out, so any case added with
        // "screenshot" in it is left out there too.
        if (OnRealWindows() && std::string(c.scenario).find("screenshot") != std::string::npos) {
            continue;  // the real widgets take pictures
        }
        ScenarioRun run = RunScenario(TALLIMO_SAMPLE_PROGRAM, c.scenario);
        EXPECT_EQ(run.exitStatus, kScenarioError) << run.Summary();
        // The whole message must match, so a change of wording in the program has to be made in
        // the table as well.
        EXPECT_EQ(run.ErrorMessage(), c.message) << run.Summary();
        // back() needs at least one event. A failure here leaves the whole test, so the cases
        // after it are not run.
        ASSERT_FALSE(run.events.empty());
        EXPECT_EQ(run.events.back().StringOf("event"), "error") << run.Summary();
        EXPECT_FALSE(run.First("exit")) << "an error must not look like an ending";
        EXPECT_TRUE(run.failure.empty()) << run.failure;
    }
}

TEST(ScenarioLanguage, AnUnreadableScenarioIsAnError) {
    struct Case {
        const char* what;
        const char* script;
        const char* reason;  // what standard error says after the message
    };
    const Case cases[] = {
        {"no such file", "no-such-scenario.txt", "No such file or directory"},
        {"a directory", "scenarios", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing scenarios/first.txt also creates the directory "scenarios", which the second
        // case then names as if it were a script.
        ScenarioRun run = RunScenario(TALLIMO_SAMPLE_PROGRAM, "",
                                      {.files = {{"scenarios/first.txt", "dump\n"}},
                                       .environment = {{"TALLIMO_SCRIPT", c.script}}});
        const std::string message = std::string("cannot read the scenario ") + c.script;
        EXPECT_EQ(run.exitStatus, kScenarioError) << run.Summary();
        // The event carries the message alone; the system's reason follows it only on standard
        // error, checked next.
        EXPECT_EQ(run.ErrorMessage(), message);
        EXPECT_NE(run.standardError.find(message + ": " + c.reason), std::string::npos)
            << run.standardError;
    }
}

TEST(ScenarioLanguage, AnUnwritableTranscriptIsAnErrorOnStandardError) {
    struct Case {
        const char* transcript;
        const char* said;
    };
    // The first path fails on opening, as its directory does not exist. /dev/full opens, but each
    // write to it fails for lack of space, so the fault shows only with the first event.
    const Case cases[] = {
        {"no/such/dir/t.jsonl", "cannot create the transcript no/such/dir/t.jsonl"},
        // Created, but no line can be written.
        {"/dev/full", "cannot write the transcript /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transcript);
        ScenarioRun run = RunScenario(TALLIMO_SAMPLE_PROGRAM, "dump\n",
                                      {.environment = {{"TALLIMO_TRANSCRIPT", c.transcript}}});
        EXPECT_EQ(run.exitStatus, kScenarioError) << run.Summary();
        // Standard error is the one place to look, since the transcript cannot hold the error
        // event.
        EXPECT_NE(run.standardError.find(c.said), std::string::npos) << run.standardError;
        // Said once: the run stops at the first line it cannot write.
        EXPECT_EQ(run.standardError.find(c.said), run.standardError.rfind(c.said))
            << run.standardError;
    }
}

TEST(ScenarioLanguage, CommentsBlankLinesAndQuotingReachTheProgram) {
    // After the C++ escapes the scenario holds \" inside a quoted string, which stands for a plain
    // quote. The leading spaces, the trailing comment and the carriage return must not reach the
    // edit. The typed text has five characters, within the edit's limit of 8.
    ScenarioRun run = RunScenario(TALLIMO_SAMPLE_PROGRAM,
                                  "# a comment line\n"
                                  "\n"
                                  "   type 130 \"a \\\"q\\\"\"   # quoted, with escapes\r\n"
                                  "click 1\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    std::vector<JsonValue> texts = run.Events("text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().StringOf("text"), "Hello, a \"q\": daily, text, January");
}

}  // namespace
}  // namespace tallimo::testing
