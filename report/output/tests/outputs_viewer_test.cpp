// The text viewer for real: a small script of ours stands for the user's viewer. It reads a copy
// of its own, so it gets the whole report even when it reads after the program has deleted the
// report files and ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_scenario.h"
#include "testing/statistics_files.h"

namespace tallimo::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

ScenarioOptions SeriesSevenWithViewer(const std::string& viewerScript) {
    MonthCounts counts;
    for (int day = 0; day < 30; ++day) {
        counts.count[day][0] = day + 1;
        counts.count[day][1] = 2 * day;
    }
    std::vector<std::string> captions = {"Adults", "Kids"};
    captions.resize(12);
    ScenarioOptions options;
    options.arguments = {"/7"};
    options.files = {
        {SeriesDefinitionName(7), SeriesDefinitionBytes("Visitors", 2, captions)},
        {MonthDataName(7, 4, 1994), MonthDataBytes(counts)},
        {"viewer.sh", viewerScript},
    };
    options.prepare = [](const std::string& work) {
        std::filesystem::permissions(work + "/viewer.sh", std::filesystem::perms::owner_all);
        const std::filesystem::path setting = std::filesystem::path(work) / "../config/tallimo";
        std::filesystem::create_directories(setting);
        std::ofstream(setting / "viewer") << work << "/viewer.sh\n";
    };
    return options;
}

// The file a viewer writes, once it has written it (it renames it into place).
std::string WaitForViewerFile(const std::filesystem::path& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
        usleep(10 * 1000);
    }
    return ReadFile(path);
}

TEST(OutputsViewer, TheViewerGetsTheWholeReportThoughTheReportFilesGoAtOnce) {
    // The viewer takes its time before reading, as a real one starting up would.
    const ScenarioRun run = RunScenario(TALLIMO_BIN_DIR "/tallorep",
                                        "date 1994-05-10\n"
                                        "exec real\n"
                                        "check 105 off\ncheck 107 on\ncheck 108 on\n"
                                        "click 1\n",
                                        SeriesSevenWithViewer("#!/bin/sh\n"
                                                              "sleep 0.3\n"
                                                              "cat \"$1\" > viewed.part\n"
                                                              "mv viewed.part viewed.txt\n"));
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    const JsonValue* exec = run.First("exec");
    ASSERT_NE(exec, nullptr) << run.Summary();
    EXPECT_EQ(exec->StringOf("command"), "notepad.exe rep007.tmp");
    const JsonValue* clipboard = run.First("clipboard");
    ASSERT_NE(clipboard, nullptr) << run.Summary();

    const std::filesystem::path work = run.workDirectory;
    EXPECT_FALSE(std::filesystem::exists(work / "rep007.tmp"));  // deleted without waiting
    const std::string viewed = WaitForViewerFile(work / "viewed.txt");
    EXPECT_FALSE(viewed.empty());
    EXPECT_EQ(viewed, clipboard->StringOf("data"));  // the whole report reached the viewer
}

}  // namespace
}  // namespace tallimo::testing
