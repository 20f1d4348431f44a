// The whole report program from start-up to its end: the command line, the single-copy refusal,
// the 3-D controls warnings, the main window and the ways it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/tests/report_scenarios.h"

namespace {

using namespace report_scenarios;

const char Title[] = "Tallimo  -  Create Report";
const char NoSlash[] =
    "INVALID COMMAND LINE\r\n\nEach command line parameter must be preceded by a forward slash "
    "(/)";
const char NotANumber[] =
    "INVALID COMMAND LINE\r\n\nThe first command line parameter must be a positive number.";
const char NoParameter[] = "INVALID COMMAND LINE\r\n\nForward slash not followed by a parameter.";
const char Outdated[] =
    "   An outdated version of the file CTL3DV2.DLL is in either the WINDOWS or WINDOWS\\SYSTEM "
    "directory.\r\n\n   The copy of CL3DV2.DLL supplied with Tallimo, or a later version, should "
    "be in the WINDOWS\\SYSTEM directory, and earlier versions should be removed from both "
    "directories.\r\n\n   See \"Trouble Shooting\" in README.TXT.";
const char NotLoaded[] =
    "   CTL3DV2.DLL was not successfully loaded.  Tallimo will function correctly without it, but "
    "the 3-D graphics will not be properly displayed.\r\n\nPOSSIBLE SOLUTIONS:\r\n   1) The file "
    "CTL3DV2.DLL must be placed in the WINDOWS\\SYSTEM directory.\r\n   2) There must NOT be a "
    "copy of CTL3DV2.DLL in the Tallimo directory.\r\n   3) Another program may have started "
    "with CTL3DV2.DLL in its own directory, or it may have installed an outdated copy of "
    "CTL3DV2.DLL in either the WINDOWS or WINDOWS\\SYSTEM directory.  See \"Trouble Shooting\" in "
    "README.TXT.";

std::string NotValid(char letter) {
    return std::string("INVALID COMMAND LINE\r\n\n\"") + letter +
           "\" is not a valid command line parameter.\r\nSee README.TXT for valid parameters "
           "(which are case sensitive).";
}

// Whether the report dialog was ever shown: its state appears in a dump only once it exists.
bool DialogDumped(const ScenarioRun& run) {
    return DumpedControl(run, 1) != nullptr;
}

int ExitCode(const ScenarioRun& run) {
    return run.events.empty() ? -1 : static_cast<int>(run.events.back().NumberOf("code", -1));
}

TEST(ReportShellScenario, RefusedCommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        std::string text;
    } cases[] = {
        {{"/900", "/rI"}, NoSlash},
        {{"900"}, NoSlash},
        {{"/r"}, NotANumber},
        {{"/", "900"}, NotANumber},
        {{"/9a0"}, NotANumber},
        {{"/40000"}, NotANumber},
        {{"/900", "/"}, NoParameter},
        {{"/900", "/R"}, NotValid('R')},
        {{"/900", "/x"}, NotValid('x')},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments) {
            line += (line.empty() ? "" : " ") + a;
        }
        SCOPED_TRACE(line);
        ScenarioOptions options;
        options.arguments = c.arguments;
        options.files = {SeriesFile(900, "Sample Statistics Series")};
        ScenarioRun run = RunReportProgram("answer OK\ndump\n", options);
        // WinMain returns 0 (the transcript's code); the process tells the refusal.
        ASSERT_EQ(run.exitStatus, 2) << run.Summary();
        ExpectBoxes(run, {{c.text, "exclamation", "ok", "OK", ""}});
        EXPECT_FALSE(DialogDumped(run)) << "no window is created";
        EXPECT_EQ(ExitCode(run), 0);
    }
}

TEST(ReportShellScenario, AcceptedCommandLinesStartTheDialog) {
    for (std::vector<std::string> arguments : {std::vector<std::string>{},
                                               {"   "},
                                               {"/900", "/r", "/I"},
                                               {"/900/r/I"},
                                               {"/0"},
                                               {"/900", "/P", "/P"}}) {
        SCOPED_TRACE(testing::Message() << arguments.size() << " arguments");
        ScenarioOptions options;
        options.arguments = arguments;
        options.files = {SeriesFile(900, "Sample Statistics Series")};
        ScenarioRun run = RunReportProgram("dump\n", options);
        ASSERT_EQ(run.exitStatus, 0) << run.Summary();
        EXPECT_TRUE(run.Events("messagebox").empty()) << BoxesOf(run);
        EXPECT_TRUE(DialogDumped(run)) << run.Summary();
    }
}

TEST(ReportShellScenario, SecondCopyIsRefusedUnlessAllowed) {
    ScenarioRun refused = RunReportProgram("another-copy\nanswer OK\ndump\n");
    ASSERT_EQ(refused.exitStatus, 4) << refused.Summary();
    EXPECT_EQ(ExitCode(refused), 0);
    ExpectBoxes(refused, {{"There is already a \"Create Report\" window or icon running.",
                           "exclamation", "ok", "OK", ""}});
    EXPECT_FALSE(DialogDumped(refused));

    ScenarioOptions allowed;
    allowed.arguments = {"/0", "/P"};
    ScenarioRun run = RunReportProgram("another-copy\ndump\n", allowed);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    EXPECT_TRUE(run.Events("messagebox").empty()) << BoxesOf(run);
    EXPECT_TRUE(DialogDumped(run));
}

TEST(ReportShellScenario, RefusedCommandLineComesBeforeTheSecondCopyTest) {
    ScenarioOptions options;
    options.arguments = {"900"};
    ScenarioRun run = RunReportProgram("another-copy\nanswer OK\n", options);
    ASSERT_EQ(run.exitStatus, 2) << run.Summary();
    ExpectBoxes(run, {{NoSlash, "exclamation", "ok", "OK", ""}});
}

TEST(ReportShellScenario, ThreeDControlsWarnings) {
    struct Case {
        std::string settings;
        std::vector<ExpectedBox> boxes;
    } cases[] = {
        {"ctl3d version 0x0204\n", {}},
        {"ctl3d version 0x0203\nanswer OK\n", {{Outdated, "exclamation", "ok", "OK", ""}}},
        {"ctl3d fail\nanswer OK\n", {{NotLoaded, "exclamation", "ok", "OK", ""}}},
        {"ctl3d version 0x0100\nctl3d fail\nanswer OK\nanswer OK\n",
         {{Outdated, "exclamation", "ok", "OK", ""}, {NotLoaded, "exclamation", "ok", "OK", ""}}},
        {"version 4.00\nctl3d version 0x0100\nctl3d fail\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        ScenarioRun run = RunReportProgram(c.settings + "dump\n");
        ASSERT_EQ(run.exitStatus, 0) << run.Summary();
        ExpectBoxes(run, c.boxes);
        EXPECT_TRUE(DialogDumped(run)) << "start-up goes on";
    }
}

TEST(ReportShellScenario, MainWindowHoldsTheDialog) {
    ScenarioRun run = RunReportProgram("dump\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    std::vector<JsonValue> dumps = run.Events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const JsonValue::Array& windows = dumps[0].Find("windows")->AsArray();
    ASSERT_GE(windows.size(), 2u) << dumps[0].Write();
    EXPECT_EQ(windows[0].StringOf("class"), "tallorep");
    EXPECT_EQ(windows[0].StringOf("title"), Title);
    EXPECT_TRUE(windows[0].Find("visible")->AsBool());
    EXPECT_EQ(windows[1].StringOf("template"), "200");
    EXPECT_TRUE(windows[1].Find("visible")->AsBool());
}

TEST(ReportShellScenario, EveryEndTellsTheHelpEngineToQuit) {
    for (const char* ending : {"close\n", "click 270\n", ""}) {
        SCOPED_TRACE(ending);
        ScenarioRun run = RunReportProgram(std::string("click 113\n") + ending);
        ASSERT_EQ(run.exitStatus, 0) << run.Summary();
        std::vector<JsonValue> help = run.Events("help");
        ASSERT_EQ(help.size(), 2u) << run.Summary();
        EXPECT_EQ(help[0].StringOf("file"), "tallo.hlp");
        EXPECT_EQ(help[0].StringOf("command"), "context");
        EXPECT_EQ(help[0].NumberOf("data"), 500);
        EXPECT_EQ(help[1].StringOf("file"), "tallo.hlp");
        EXPECT_EQ(help[1].StringOf("command"), "quit");
        EXPECT_EQ(ExitCode(run), 0);
    }
}

TEST(ReportShellScenario, DialogThatCannotBeCreated) {
    ScenarioRun run = RunReportProgram("fail createdialog\nanswer OK\ndump\n");
    // The window shows and is closed as usual, but the run has failed.
    ASSERT_EQ(run.exitStatus, 1) << run.Summary();
    ExpectBoxes(run, {{"Unable to display dialog.\r\nSee Trouble Shooting in README.TXT", "stop",
                       "ok", "OK", "", "System Error"}});
    const JsonValue* box = run.First("messagebox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Find("systemmodal")->AsBool());
    // The main window shows without the dialog and ends as usual.
    EXPECT_FALSE(DialogDumped(run));
    std::vector<JsonValue> dumps = run.Events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const JsonValue::Array& windows = dumps[0].Find("windows")->AsArray();
    ASSERT_EQ(windows.size(), 1u) << dumps[0].Write();
    EXPECT_EQ(windows[0].StringOf("class"), "tallorep");
    EXPECT_TRUE(windows[0].Find("visible")->AsBool());
    EXPECT_EQ(ExitCode(run), 0);
}

TEST(ReportShellScenario, UnknownSeriesOnTheCommandLineEndsBeforeTheWindowShows) {
    ScenarioOptions options;
    options.arguments = {"/7"};
    ScenarioRun run = RunReportProgram("answer OK\ndump\n", options);
    ASSERT_EQ(run.exitStatus, 3) << run.Summary();
    ExpectBoxes(run, {{"Series 7 Initialization File Not Found.\r\n\nNonexistent Statistics "
                       "Series called in command line.",
                       "exclamation", "ok", "OK", "200"}});
    for (const JsonValue& show : run.Events("show")) {
        EXPECT_NE(show.StringOf("window"), "tallorep") << show.Write();
    }
    EXPECT_EQ(ExitCode(run), 0);
}

}  // namespace
