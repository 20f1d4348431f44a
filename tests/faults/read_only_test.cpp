// The report program in a directory it cannot write, as a whole program on the headless
// backend. Permissions do not stop root, and these tests run as root on CI: as root the program
// is run as the user nobody (setpriv) in directories that belong to root; as anyone else the
// directories are made read-only (chmod). Either way the kernel refuses the writes, no fault of
// the layer is injected.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run_scenario.h"
#include "testing/statistics_files.h"
#include "words.h"

namespace tallimo::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const char kSetpriv[] = "/usr/bin/setpriv";

const std::string kEarlierChoices = Words({1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0});
const std::string kEarlierReport = "An earlier report\r\n";

// The sample series 900 over March 1994, the earlier choices and an earlier saved report in
// locked/ (a directory of the working directory).
std::vector<std::pair<std::string, std::string>> SeriesFiles() {
    MonthCounts counts;
    for (int day = 0; day < 31; ++day) {
        counts.count[day][0] = day;
    }
    return {
        {SeriesDefinitionName(900), WrittenSeriesDefinition("Sample", {"Orders"})},
        {MonthDataName(900, 3, 1994), MonthDataBytes(counts)},
        {"report.ini", kEarlierChoices},
        {"locked/saved.txt", kEarlierReport},
    };
}

void ChownTree(const fs::path& root, uid_t user, gid_t group) {
    ASSERT_EQ(lchown(root.c_str(), user, group), 0) << root;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        ASSERT_EQ(lchown(entry.path().c_str(), user, group), 0) << entry.path();
    }
}

// A run of tallorep in which the directories `locked` (relative to work/, "." for work/
// itself) cannot be written by the program.
class FaultReadOnlyDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        asRoot_ = geteuid() == 0;
        if (asRoot_ && access(kSetpriv, X_OK) != 0) {
            GTEST_SKIP() << "running as root, permissions need another user, and " << kSetpriv
                         << " is not there to become one";
        }
    }

    ScenarioRun Run(const std::string& scenario, std::vector<std::string> locked) {
        ScenarioOptions options;
        options.files = SeriesFiles();
        const bool asRoot = asRoot_;
        std::string program = TALLIMO_BIN_DIR "/tallorep";
        if (asRoot) {
            options.arguments = {"--reuid=65534", "--regid=65534", "--clear-groups", program};
            program = kSetpriv;
        }
        options.prepare = [asRoot, locked](const std::string& work) {
            if (asRoot) {
                // The run belongs to nobody; the locked directories stay root's, readable.
                ChownTree(fs::path(work).parent_path(), kNobody, kNobody);
            }
            for (const std::string& path : locked) {
                const fs::path directory = fs::path(work) / path;
                if (asRoot) {
                    ASSERT_EQ(lchown(directory.c_str(), 0, 0), 0);
                    fs::permissions(directory, fs::perms(0755));
                } else {
                    fs::permissions(directory, fs::perms(0555));
                }
            }
        };
        ScenarioRun result = RunScenario(
            program, "date 1994-04-10\nselect 127 \"Series 900\"\n" + scenario, options);
        // Writable again, so the run's directory can be removed.
        for (const std::string& path : locked) {
            std::error_code ignored;
            fs::permissions(fs::path(result.workDirectory) / path, fs::perms(0755), ignored);
        }
        return result;
    }

    static std::vector<std::string> Messages(const ScenarioRun& run) {
        std::vector<std::string> texts;
        for (const JsonValue& box : run.Events("messagebox")) {
            texts.push_back(box.StringOf("text"));
        }
        return texts;
    }

    static std::vector<std::string> WorkFiles(const ScenarioRun& run) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(run.workDirectory)) {
            names.push_back(fs::relative(entry.path(), run.workDirectory).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    bool asRoot_ = false;
};

TEST_F(FaultReadOnlyDirectory, AReportCannotBeMadeThereAndNothingChanges) {
    const ScenarioRun run =
        Run("check 108 on\n"
            "click 1\n"
            "answer OK\n"
            "click 270\n",
            {"."});
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    EXPECT_EQ(Messages(run), std::vector<std::string>{"System error opening temp file."})
        << run.Summary();
    EXPECT_FALSE(run.First("clipboard")) << run.Summary();
    EXPECT_TRUE(run.ReadWorkFile("report.ini") == kEarlierChoices);
    EXPECT_EQ(WorkFiles(run), (std::vector<std::string>{"locked", "locked/saved.txt", "report.ini",
                                                        "s9009403.dat", "ser900.ini"}));
}

TEST_F(FaultReadOnlyDirectory, ASaveIntoADirectoryThatCannotBeWrittenKeepsTheEarlierFile) {
    const ScenarioRun run =
        Run("check 105 on\n"
            "check 108 on\n"
            "click 1\n"
            "save locked/saved.txt\n"
            "answer OK\n"
            "click 270\n",
            {"locked"});
    ASSERT_EQ(run.exitStatus, 0) << run.Summary();
    EXPECT_EQ(Messages(run),
              std::vector<std::string>{"      File not saved.\r\n Unable to open specified file. "})
        << run.Summary();
    EXPECT_TRUE(run.ReadWorkFile("locked/saved.txt") == kEarlierReport);
    EXPECT_TRUE(run.First("clipboard")) << "the other outputs still run";
    // The working directory itself can be written: the new choices are saved whole.
    EXPECT_EQ(run.ReadWorkFile("report.ini").size(), 22u);
    EXPECT_EQ(WorkFiles(run), (std::vector<std::string>{"locked", "locked/saved.txt", "report.ini",
                                                        "s9009403.dat", "ser900.ini"}));
}

}  // namespace
}  // namespace tallimo::testing
