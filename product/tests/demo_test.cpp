// scripts/demo from end to end: install from the product disk into a fresh demo directory and
// print a sample report headless, or make the program group (headless and in real windows),
// with nothing written outside the demo directory.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "run_command.h"
#include "temporary_folder.h"

namespace fs = std::filesystem;
using product_tests::CommandResult;
using product_tests::Quoted;

namespace {

// Errors go with the output: the tests show both when they fail.
CommandResult RunCommand(const std::string& command) {
    return product_tests::RunCommand(command + " 2>&1");
}

int CountMatches(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                          std::sregex_iterator()));
}

int DaysIn(int month, int year) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

class ProductDemo : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        // The caller's own places: the demo must leave them as they are.
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "runtime");
    }

    // scripts/demo without a display, with `options` (headless unless they say otherwise).
    CommandResult Demo(const fs::path& directory, const std::string& options = "--headless",
                       const std::string& display = "-u QT_QPA_PLATFORM") const {
        const std::string env =
            "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY " + display +
            " HOME=" + Quoted((root_ / "home").string()) +
            " XDG_RUNTIME_DIR=" + Quoted((root_ / "runtime").string());
        return RunCommand(env + " bash " + Quoted(TALLIMO_SOURCE_DIR "/scripts/demo") + " " +
                          options + " --no-build --build-dir " + Quoted(TALLIMO_BUILD_DIR) +
                          " --dir " + Quoted(directory.string()));
    }

    // The group's four entries, as the demo lists them and as the shell wrote them into the
    // demo's own menu.
    void ExpectTheGroup(const CommandResult& run, const fs::path& demo) const {
        const fs::path applications = demo / ".local" / "share" / "applications";
        const struct Entry {
            const char* file;
            std::string line;
        } entries[] = {
            {"tallimo-tallimo--tallimo.desktop",
             "  Tallimo          " + (demo / "TALLIMO" / "TALLO.EXE").string() + "\n"},
            {"tallimo-tallimo--tallimo-report.desktop",
             "  Tallimo Report   " + (demo / "TALLIMO" / "TALLOREP.EXE").string() + "\n"},
            {"tallimo-tallimo--tallimo-help.desktop",
             "  Tallimo Help     " + std::string(TALLIMO_BUILD_DIR) + "/bin/tallimo-help " +
                 (demo / "TALLIMO" / "TALLO.HLP").string() + "\n"},
            {"tallimo-tallimo--read-me.desktop",
             "  Read Me          xdg-open " + (demo / "TALLIMO" / "README.TXT").string() + "\n"},
        };
        for (const Entry& entry : entries) {
            SCOPED_TRACE(entry.file);
            EXPECT_TRUE(fs::is_regular_file(applications / entry.file));
            EXPECT_NE(run.output.find(entry.line), std::string::npos) << run.output;
        }
        EXPECT_TRUE(fs::is_regular_file(demo / ".config" / "menus" / "applications-merged" /
                                        "tallimo-tallimo.menu"));
        EXPECT_TRUE(fs::is_empty(root_ / "home"));
        EXPECT_TRUE(fs::is_empty(root_ / "runtime"));
    }

    const tallimo::testing::TemporaryFolder folder_{"product-demo-test"};
    const fs::path root_ = folder_.path();
};

TEST_F(ProductDemo, InstallsAndPrintsTheSampleReport) {
    const fs::path demo = root_ / "demo";
    const CommandResult run = Demo(demo);
    ASSERT_EQ(run.status, 0) << run.output;

    // The sample series covers the three months before today, the report all three.
    std::time_t now = std::time(nullptr);
    std::tm today = *std::localtime(&now);
    int months[3][2];  // {month, year}, earliest first
    for (int back = 3; back >= 1; --back) {
        int month = today.tm_mon + 1 - back;
        int year = today.tm_year + 1900;
        if (month < 1) {
            month += 12;
            --year;
        }
        months[3 - back][0] = month;
        months[3 - back][1] = year;
    }
    char heading[128];
    std::snprintf(
        heading, sizeof heading,
        "Statistics for %02d/%02d - %02d/%02d      Series 900:  Sample Statistics Series\n",
        months[0][0], months[0][1] % 100, months[2][0], months[2][1] % 100);
    EXPECT_NE(run.output.find(heading), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\t\t Orders\t AddOns\tReturns\tTechSup\tInquiry\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(CountMatches(run.output, std::regex("\nPERIOD TOTAL:\t")), 1) << run.output;
    EXPECT_EQ(CountMatches(run.output, std::regex("\n\\d\\d/\\d\\d Total:\t")), 3) << run.output;
    const int days = DaysIn(months[0][0], months[0][1]) + DaysIn(months[1][0], months[1][1]) +
                     DaysIn(months[2][0], months[2][1]);
    EXPECT_EQ(CountMatches(run.output, std::regex("\n   \\d\\d/\\d\\d/\\d\\d\t")), days)
        << run.output;
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << "report lines end in LF";

    // The product was installed where C:\TALLIMO is on the demo's drive map.
    EXPECT_TRUE(fs::is_regular_file(demo / "TALLIMO" / "ser900.ini"));
    EXPECT_TRUE(fs::is_regular_file(demo / "TALLIMO" / "TALLOREP.EXE"));
    EXPECT_TRUE(fs::is_regular_file(demo / "TALLIMO" / "~ctl3dv2.dll"));
    EXPECT_TRUE(fs::is_regular_file(demo / "WINDOWS" / "SYSTEM" / "ctl3dv2.dll"));
    EXPECT_TRUE(fs::is_regular_file(demo / "TALLIMO" / "report.ini"));

    // Nothing of it went to the caller's home or runtime directory.
    EXPECT_TRUE(fs::is_empty(root_ / "home"));
    EXPECT_TRUE(fs::is_empty(root_ / "runtime"));
}

TEST_F(ProductDemo, MakesTheProgramGroupHeadless) {
    const fs::path demo = root_ / "demo";
    const CommandResult run = Demo(demo, "--headless --group");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectTheGroup(run, demo);
    // The sample report follows as without the group.
    EXPECT_NE(run.output.find("Series 900:  Sample Statistics Series\n"), std::string::npos)
        << run.output;
}

// With a display (here Qt's offscreen platform), the installer runs in a real window and the
// report program opens in one; a scenario stands in for the person who would use it.
TEST_F(ProductDemo, MakesTheProgramGroupInRealWindows) {
    const fs::path demo = root_ / "demo";
    const fs::path exitScenario = root_ / "exit.txt";
    std::ofstream(exitScenario) << "dump\nclick 270\n";
    const CommandResult run =
        Demo(demo, "--group --report-scenario " + Quoted(exitScenario.string()),
             "QT_QPA_PLATFORM=offscreen");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectTheGroup(run, demo);
    EXPECT_NE(run.output.find("== Opening Tallimo Report in " + (demo / "TALLIMO").string()),
              std::string::npos)
        << run.output;
    std::ifstream transcript(demo / "report-transcript.jsonl");
    const std::string events((std::istreambuf_iterator<char>(transcript)),
                             std::istreambuf_iterator<char>());
    EXPECT_NE(events.find("\"Series 900:  Sample Statistics Series\""), std::string::npos)
        << events;
    EXPECT_NE(events.find("{\"event\":\"exit\",\"code\":0}"), std::string::npos) << events;

    // The words for the person at the window point into README.md: to a section it has.
    std::smatch pointer;
    ASSERT_TRUE(std::regex_search(run.output, pointer, std::regex("See README\\.md, \"([^\"]+)\"")))
        << run.output;
    std::ifstream readme(TALLIMO_SOURCE_DIR "/README.md");
    const std::string headings((std::istreambuf_iterator<char>(readme)),
                               std::istreambuf_iterator<char>());
    EXPECT_NE(headings.find("# " + pointer[1].str() + "\n"), std::string::npos)
        << "README.md has no section \"" << pointer[1] << "\"";
}

// The installer copied the programs into the Tallimo directory; the group's entries start those
// copies, which find the real windows' module where the build put it.
TEST_F(ProductDemo, TheInstalledCopiesOpenRealWindows) {
    const fs::path demo = root_ / "demo";
    ASSERT_EQ(Demo(demo).status, 0);
    const fs::path look = root_ / "look.txt";
    std::ofstream(look) << "dump\n";
    for (const char* program : {"TALLOREP.EXE", "TALLO.EXE"}) {
        SCOPED_TRACE(program);
        const fs::path transcript = root_ / (std::string(program) + ".jsonl");
        const CommandResult run = RunCommand(
            "cd " + Quoted((demo / "TALLIMO").string()) +
            " && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen TALLIMO_BACKEND=qt "
            "TALLIMO_SCRIPT=" +
            Quoted(look.string()) + " TALLIMO_TRANSCRIPT=" + Quoted(transcript.string()) +
            " HOME=" + Quoted(demo.string()) +
            " XDG_RUNTIME_DIR=" + Quoted((demo / ".run").string()) + " ./" + program);
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(transcript);
        const std::string events((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        EXPECT_NE(events.find("\"event\":\"dump\""), std::string::npos) << events;
    }
}

TEST_F(ProductDemo, EveryRunStartsFromAFreshDemoDirectory) {
    const fs::path demo = root_ / "demo";
    ASSERT_EQ(Demo(demo).status, 0);
    std::ofstream(demo / "TALLIMO" / "left-over.txt") << "from the first run";

    const CommandResult second = Demo(demo);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_FALSE(fs::exists(demo / "TALLIMO" / "left-over.txt"));
    EXPECT_TRUE(fs::is_regular_file(demo / "TALLIMO" / "ser900.ini"));
}

TEST_F(ProductDemo, LeavesADirectoryItDidNotMakeAlone) {
    const fs::path mine = root_ / "mine";
    fs::create_directories(mine);
    std::ofstream(mine / "notes.txt") << "keep me";

    const CommandResult run = Demo(mine);
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("was not made by scripts/demo"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(mine / "notes.txt"));
    EXPECT_FALSE(fs::exists(mine / "TALLIMO"));
}

}  // namespace
