// Display in Notepad on a desktop without a text viewer (no viewer setting, no $VISUAL, no
// xdg-open on the PATH): our own viewer shows the report, and stays after the report program
// has ended, as a viewer of the desktop would. On an X server of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "real_desktop_run.h"

namespace tallimo::testing {
namespace {

TEST(QtViewerAfterExit, WithoutADesktopViewerOursShowsTheReportAndStays) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    XServer server;
    ASSERT_TRUE(server.display()) << "Xvfb did not start";
    const ScenarioOptions options =
        OnRealDesktop(server, {{"VISUAL", ""}, {"PATH", "/nonexistent"}});
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep",
                                        "exec real\n"
                                        "date 1994-04-10\n"
                                        "select 127 \"Series 900\"\n"
                                        "check 105 off\n"
                                        "check 107 on\n"
                                        "click 1\n"
                                        "click 270\n",
                                        options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.Events("exec").size(), 1u) << run.Summary();
    // The report program has ended; the viewer's window is there, named after the report.
    std::optional<std::string> windows = server.Run(
        "timeout 20 xdotool search --sync --onlyvisible --name 'rep900.tmp - Tallimo Viewer'");
    ASSERT_TRUE(windows) << "no viewer window";
    EXPECT_FALSE(windows->empty());
}

}  // namespace
}  // namespace tallimo::testing
