// A scenario run on the real widgets (TALLIMO_BACKEND=qt) gives the transcript that the headless
// run of the same scenario gives, event for event; and it can take pictures.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "run_scenario.h"

namespace tallimo::testing {
namespace {

ScenarioRun RunOn(const std::string& backend, const std::string& program,
                  const std::string& scenario) {
    ScenarioOptions options;
    options.environment = {{"TALLIMO_BACKEND", backend}, {"QT_QPA_PLATFORM", "offscreen"}};
    return RunScenario(program, scenario, options);
}

struct Case {
    const char* name;
    const char* program;
    const char* scenario;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class QtScenarioTranscripts : public ::testing::TestWithParam<Case> {};

TEST_P(QtScenarioTranscripts, AreTheHeadlessOnes) {
    const Case& c = GetParam();
    ScenarioRun headless = RunOn("headless", c.program, c.scenario);
    ScenarioRun qt = RunOn("qt", c.program, c.scenario);
    ASSERT_TRUE(headless.failure.empty()) << headless.Summary();
    ASSERT_TRUE(qt.failure.empty()) << qt.Summary();
    EXPECT_TRUE(headless.ErrorMessage().empty()) << headless.Summary();
    EXPECT_EQ(qt.exitStatus, headless.exitStatus) << qt.Summary();
    EXPECT_EQ(qt.transcript, headless.transcript) << "headless:\n"
                                                  << headless.transcript << "\nqt:\n"
                                                  << qt.Summary();
}

const Case kCases[] = {
    // Radio buttons, a drop-down list, typing with a character beyond ASCII, a box answered
    // by a queued answer, timers.
    {"greet", TALLIMO_SAMPLE_PROGRAM,
     "date 1994-02-28\n"
     "answer Yes\n"
     "check 102 on\n"
     "select 120 Mar\n"
     "type 130 \"Zo\xC3\xAB\"\n"
     "click 1\n"
     "click 150\n"
     "wait 2500\n"},
    // A box answered by clicking its button, Escape in a box, the clipboard, help and exec.
    {"boxes", TALLIMO_SAMPLE_PROGRAM,
     "click 150\n"
     "click 7\n"  // No: the box's own button
     "click 1\n"  // no name typed: a warning
     "key escape\n"
     "type 130 \"Ann\"\n"
     "click 160\n"
     "click 170\n"
     "click 180\n"
     "dump\n"},
    // Enter runs the default button; Close from the system menu; a scenario that ends early.
    {"keys", TALLIMO_SAMPLE_PROGRAM,
     "type 130 \"Bo\"\n"
     "key enter\n"
     "close\n"
     "answer Yes\n"
     "click 1\n"},
    // The report dialog's period modes and its typed dates, on the real report program.
    {"report", TALLIMO_BIN_DIR "/tallorep",
     "date 1996-02-15\n"
     "click 114\n"
     "click 115\n"
     "type 128 \"01/01/95\"\n"
     "type 129 \"12/31/95\"\n"
     "click 111\n"
     "click 115\n"
     "dump\n"
     "click 270\n"},
};

INSTANTIATE_TEST_SUITE_P(Programs, QtScenarioTranscripts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtScenario, ScreenshotIsAPictureOfTheActiveWindow) {
    ScenarioRun run = RunOn("qt", TALLIMO_SAMPLE_PROGRAM,
                            "screenshot dialog.png\n"
                            "click 150\n"
                            "screenshot box.png\n"
                            "answer Cancel\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage dialog(QString::fromStdString(run.workDirectory + "/dialog.png"));
    QImage box(QString::fromStdString(run.workDirectory + "/box.png"));
    ASSERT_FALSE(dialog.isNull()) << run.Summary();
    ASSERT_FALSE(box.isNull()) << run.Summary();
    // The dialog is larger than the box in front of it; both have a caption above them.
    EXPECT_GT(dialog.width() * dialog.height(), box.width() * box.height());
    EXPECT_GT(box.height(), 40);
}

TEST(QtScenario, AScreenshotThatCannotBeWrittenIsAScenarioError) {
    ScenarioRun run = RunOn("qt", TALLIMO_SAMPLE_PROGRAM, "screenshot no/such/dir/x.png\n");
    EXPECT_EQ(run.exitStatus, 70) << run.Summary();
    EXPECT_NE(run.ErrorMessage().find("line 1: cannot write the picture"), std::string::npos)
        << run.Summary();
}

}  // namespace
}  // namespace tallimo::testing
