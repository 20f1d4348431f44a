// A report placed on the clipboard outlives the program, on an X server without a clipboard
// manager: after Exit another program still pastes it. The test runs its own X server (Xvfb)
// and reads the clipboard with xclip, as a person's spreadsheet would paste it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "real_desktop_run.h"

namespace tallimo::testing {
namespace {

TEST(QtClipboardAfterExit, AnotherProgramStillPastesTheReport) {
    if (!OnPath("Xvfb") || !OnPath("xclip")) {
        GTEST_SKIP() << "needs Xvfb and xclip";
    }
    XServer server;
    ASSERT_TRUE(server.display()) << "Xvfb did not start";
    const ScenarioOptions options = OnRealDesktop(server);
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep",
                                        "date 1994-04-10\n"
                                        "select 127 \"Series 900\"\n"
                                        "check 105 off\n"
                                        "check 108 on\n"
                                        "click 1\n"
                                        "click 270\n",
                                        options);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    const JsonValue* copied = run.First("clipboard");
    ASSERT_NE(copied, nullptr) << run.Summary();
    std::string expected = copied->StringOf("data");
    for (std::size_t at = expected.find("\r\n"); at != std::string::npos;
         at = expected.find("\r\n", at)) {
        expected.erase(at, 1);
    }
    // The program has ended; the clipboard still holds its report.
    std::optional<std::string> pasted =
        server.Run("timeout 10 xclip -o -selection clipboard 2>/dev/null");
    ASSERT_TRUE(pasted) << "nothing on the clipboard after the program ended";
    EXPECT_EQ(*pasted, expected);
}

}  // namespace
}  // namespace tallimo::testing
