// Display in Notepad with a real viewer (`exec real`): the viewer gets a private copy of the
// report, so the program waits for no viewer, one that never reads included, and deletes the
// report files at once; a viewer that reads gets the whole report, whenever it reads.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_scenario.h"
#include "testing/statistics_files.h"

namespace tallimo::testing {
namespace {

namespace fs = std::filesystem;

// The viewer: a script in work/ named by the viewer setting. It notes its process id, does
// what `does` says (its shell lines), then stays for far longer than any bound.
ScenarioOptions WithViewerDoing(const std::string& does) {
    MonthCounts counts;
    for (int day = 0; day < 31; ++day) {
        counts.count[day][0] = 100 + day;
    }
    ScenarioOptions options;
    options.files = {
        {SeriesDefinitionName(900), WrittenSeriesDefinition("Sample", {"Orders"})},
        {MonthDataName(900, 3, 1994), MonthDataBytes(counts)},
        {"viewer.sh", "#!/bin/sh\necho $$ > \"$HOME/viewer.pid\"\n" + does + "exec sleep 60\n"},
    };
    options.timeoutSeconds = 30;
    options.prepare = [](const std::string& work) {
        fs::permissions(fs::path(work) / "viewer.sh", fs::perms(0755));
        const fs::path settings = fs::path(work).parent_path() / "config" / "tallimo";
        fs::create_directories(settings);
        std::ofstream(settings / "viewer") << (fs::path(work) / "viewer.sh").string() << "\n";
    };
    return options;
}

// A viewer that copies the file it was given when `reads`.
ScenarioOptions WithViewer(bool reads) {
    // Renamed into place once whole, so that the test reads all of it.
    return WithViewerDoing(
        reads ? "cat \"$1\" > \"$HOME/seen.part\"\nmv \"$HOME/seen.part\" \"$HOME/seen.txt\"\n"
              : "");
}

// The viewer outlives the program; it is ended here once the run is judged.
void EndViewer(const ScenarioRun& run) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ifstream pidFile(fs::path(run.workDirectory) / "viewer.pid");
        pid_t pid = 0;
        if (pidFile >> pid && pid > 0) {
            kill(pid, SIGKILL);
            return;
        }
        usleep(20 * 1000);
    }
}

// A report of series 900 displayed in Notepad, then Exit; `meanwhile` runs between the two.
std::string DisplayScenario(const std::string& meanwhile) {
    return "exec real\n"
           "date 1994-04-10\n"
           "select 127 \"Series 900\"\n"
           "check 105 off\n"
           "check 116 on\n"
           "check 107 on\n"
           "click 1\n" +
           meanwhile + "click 270\n";
}

const std::string kScenario = DisplayScenario("");

// The same, with the program still running (in real time, as `exec real` makes it) for a while
// after the viewer started.
const std::string kScenarioThatStays = DisplayScenario("wait 10000\n");

bool ReportFilesLeft(const ScenarioRun& run) {
    for (const auto& entry : fs::directory_iterator(run.workDirectory)) {
        if (entry.path().filename().string().rfind("rep900", 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(FaultViewer, AViewerThatNeverReadsIsNotWaitedForAndTheReportFilesGo) {
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep", kScenario, WithViewer(false));
    EndViewer(run);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    ASSERT_EQ(run.Events("exec").size(), 1u) << run.Summary();
    EXPECT_EQ(run.First("exec")->StringOf("command"), "notepad.exe rep900.tmp");
    EXPECT_TRUE(run.Events("messagebox").empty()) << run.Summary();
    EXPECT_FALSE(ReportFilesLeft(run));
    EXPECT_TRUE(fs::exists(fs::path(run.workDirectory) / "viewer.pid")) << "the viewer ran";
}

TEST(FaultViewer, AViewerThatReadsGetsTheWholeReport) {
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep", kScenario, WithViewer(true));
    EXPECT_FALSE(ReportFilesLeft(run));
    // The viewer reads its own copy of the report, maybe after the program has ended.
    for (int i = 0; i < 1000 && !fs::exists(fs::path(run.workDirectory) / "seen.txt"); ++i) {
        usleep(10 * 1000);
    }
    EndViewer(run);
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    const std::string seen = run.ReadWorkFile("seen.txt");
    EXPECT_EQ(seen.rfind("Statistics for 03/94", 0), 0u) << seen;
    EXPECT_NE(seen.find("   03/31/94\t    130\r\n"), std::string::npos) << seen;
}

// The program is interrupted while the viewer runs (the viewer, its child, sends the signal):
// it deletes its working files before the signal ends it.
TEST(FaultViewer, AnInterruptedProgramLeavesNoReportFiles) {
    for (const char* signal : {"TERM", "INT", "HUP"}) {
        SCOPED_TRACE(signal);
        const ScenarioRun run =
            RunScenario(TALLIMO_BIN_DIR "/tallorep", kScenarioThatStays,
                        WithViewerDoing(std::string("kill -s ") + signal + " $PPID\n"));
        EndViewer(run);
        EXPECT_EQ(run.exitStatus, -1) << "not ended by the signal\n" << run.Summary();
        EXPECT_FALSE(ReportFilesLeft(run)) << run.Summary();
        EXPECT_TRUE(fs::exists(fs::path(run.workDirectory) / "viewer.pid")) << "the viewer ran";
    }
}

}  // namespace
}  // namespace tallimo::testing
