// A scenario run on the real widgets (TALLIMO_BACKEND=qt) gives the transcript that the headless
// run of the same scenario gives, event for event; and it can take pictures.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>

#include "run_scenario.h"
#include "temporary_folder.h"

namespace tallimo::testing {
namespace {

// A series with three months of data: 11/95, 12/95 and 01/96.
std::vector<std::pair<std::string, std::string>> SampleSeries() {
    std::string definition = "Sample Statistics Series\n";
    definition += std::string("\x05\x00", 2);
    definition += "Orders\nAddOns\nReturns\nTechSup\nInquiry\n" + std::string(7, '\n');
    std::string month(31 * 12 * 4, '\0');
    for (std::size_t i = 0; i < month.size(); i += 4) {
        month[i] = static_cast<char>(i % 7);
    }
    return {{"ser900.ini", definition},
            {"S9009511.dat", month},
            {"S9009512.dat", month},
            {"S9009601.dat", month}};
}

struct Case {
    const char* name;
    const char* program;
    const char* scenario;
    bool withSeries = false;
    const char* shows = "";  // a piece of the transcript that must be there
};

ScenarioRun RunOn(const std::string& backend, const Case& c) {
    ScenarioOptions options;
    options.environment = {{"TALLIMO_BACKEND", backend}, {"QT_QPA_PLATFORM", "offscreen"}};
    if (c.withSeries) {
        options.files = SampleSeries();
    }
    return RunScenario(c.program, c.scenario, options);
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class QtScenarioTranscripts : public ::testing::TestWithParam<Case> {};

TEST_P(QtScenarioTranscripts, AreTheHeadlessOnes) {
    const Case& c = GetParam();
    ScenarioRun headless = RunOn("headless", c);
    ScenarioRun qt = RunOn("qt", c);
    ASSERT_TRUE(headless.failure.empty()) << headless.Summary();
    ASSERT_TRUE(qt.failure.empty()) << qt.Summary();
    EXPECT_TRUE(headless.ErrorMessage().empty()) << headless.Summary();
    EXPECT_NE(headless.transcript.find(c.shows), std::string::npos) << headless.Summary();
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
    // A report printed through the real Print dialog and placed on the clipboard.
    {"print", TALLIMO_BIN_DIR "/tallorep",
     "date 1996-02-15\n"
     "select 127 \"Series 900\"\n"
     "click 114\n"
     "select 110 \"     11 / 95\"\n"
     "select 130 \"     01 / 96\"\n"
     "check 105 off\n"
     "check 134 on\n"
     "check 108 on\n"
     "click 1\n"
     "print copies=2\n"
     "click 270\n",
     true, "\"call\":\"EndDoc\""},
    // Cancel pressed in the printing progress dialog.
    {"cancel_print", TALLIMO_BIN_DIR "/tallorep",
     "date 1996-02-15\n"
     "select 127 \"Series 900\"\n"
     "click 111\n"
     "check 105 off\n"
     "check 134 on\n"
     "click 1\n"
     "print copies=1\n"
     "cancel-print after=2\n"
     "click 270\n",
     true, "\"call\":\"AbortDoc\""},
};

INSTANTIATE_TEST_SUITE_P(Programs, QtScenarioTranscripts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtScenario, ScreenshotIsAPictureOfTheActiveWindow) {
    ScenarioRun run = RunOn("qt", {"shots", TALLIMO_SAMPLE_PROGRAM,
                                   "screenshot dialog.png\n"
                                   "click 150\n"
                                   "screenshot box.png\n"
                                   "answer Cancel\n"});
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
    ScenarioRun run =
        RunOn("qt", {"bad shot", TALLIMO_SAMPLE_PROGRAM, "screenshot no/such/dir/x.png\n"});
    EXPECT_EQ(run.exitStatus, 70) << run.Summary();
    EXPECT_NE(run.ErrorMessage().find("line 1: cannot write the picture"), std::string::npos)
        << run.Summary();
}

// The toolkit is a module of its own: a scripted run without real windows never loads it, a run
// with them does (the dynamic loader names every library it loads when LD_DEBUG=files).
TEST(QtScenario, TheToolkitIsLoadedOnlyForRealWindows) {
    struct Backend {
        const char* name;
        bool loadsQt;
    } const backends[] = {{"headless", false}, {"qt", true}};
    for (const Backend& backend : backends) {
        SCOPED_TRACE(backend.name);
        ScenarioOptions options;
        options.environment = {{"TALLIMO_BACKEND", backend.name},
                               {"QT_QPA_PLATFORM", "offscreen"},
                               {"LD_DEBUG", "files"}};
        ScenarioRun run =
            RunScenario(TALLIMO_SAMPLE_PROGRAM, "click 150\nanswer Cancel\n", options);
        ASSERT_EQ(run.exitStatus, 0) << run.Summary();
        EXPECT_EQ(run.standardError.find("libQt6Core") != std::string::npos, backend.loadsQt);
        EXPECT_EQ(run.standardError.find("tallimo-qt.so") != std::string::npos, backend.loadsQt);
    }
}

// A program whose module is not beside it says so and ends, instead of showing nothing.
// A copy of a program elsewhere (the installer copies the programs into the Tallimo
// directory) has no module beside it and finds the one the build installed.
TEST(QtScenario, ACopyOfAProgramFindsTheModuleWhereTheBuildPutIt) {
    namespace fs = std::filesystem;
    const tallimo::testing::TemporaryFolder folder("tallimo-alone");
    ASSERT_FALSE(folder.path().empty());
    const fs::path alone = folder.path();
    fs::copy_file(TALLIMO_SAMPLE_PROGRAM, alone / "tallimo_sample");
    ScenarioOptions options;
    options.environment = {{"TALLIMO_BACKEND", "qt"}, {"QT_QPA_PLATFORM", "offscreen"}};
    ScenarioRun run =
        RunScenario((alone / "tallimo_sample").string(), "click 150\nanswer Cancel\n", options);
    EXPECT_EQ(run.exitStatus, 0) << run.Summary();
    EXPECT_EQ(run.standardError.find("the real windows cannot be shown"), std::string::npos)
        << run.Summary();
    EXPECT_EQ(run.ErrorMessage(), "") << run.Summary();
    EXPECT_FALSE(run.Events("messagebox").empty()) << run.Summary();
}

}  // namespace
}  // namespace tallimo::testing
