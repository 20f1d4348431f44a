// Files that vanish, turn unreadable or change size while the report program runs: after the
// series list and the month lists were made from them, and while the program asks about a
// period, before it reads them. Each run must end in one of the program's messages or in a
// report of what the files hold by then, whole on every output, with no working file left.
// A file turns unreadable by becoming a directory of the same name, which stops root as well
// as anyone (a file without read permission does not stop root). A file held by another program
// is held as the counting program holds a month file while it saves it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "held_file.h"
#include "platform/win.h"
#include "report_run.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"
#include "testing/scratch_directory.h"
#include "testing/statistics_files.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using namespace std::chrono_literals;
using tallimo::testing::HeldFile;

const char kMissingMonthsStart[] = "The date range you selected,";
const char kInUseAtRun[] =
    "Can't create report.  The file %s is in use by another program.\r\n\nPlease try again in a "
    "moment.";
const char kInUseAtStart[] =
    "The file %s is in use by another program.\r\n\nThe series list is made without it; start "
    "the report program again in a moment to see it whole.";

std::string InUse(const char* text, const std::string& name) {
    char message[256];
    std::snprintf(message, sizeof message, text, name.c_str());
    return message;
}

const char kNoDefinitionStart[] =
    "Can't create report.  The definition file of the selected Statistics Series, ser900.ini, "
    "cannot be opened.";

void MakeUnreadable(const std::string& name) {
    fs::remove(name);
    fs::create_directory(name);
}

void Truncate(const std::string& name, std::uintmax_t size) {
    fs::resize_file(name, size);
}

class FaultReportFilesChange : public testing::Test {
  protected:
    void SetUp() override {
        WriteSampleDirectory();
        ResetReportProgram();
        driver_.Reset();
        driver_.saveAs = (fs::current_path() / "saved.txt").string();
        driver_.outputFile = "rep900.tmp";
    }

    // The dialog's choices for a report of January to March 1994 (typed dates when `typed`),
    // to the clipboard and into saved.txt; `change` runs after the dialog has listed the
    // series and months and before OK, `answer` picks each box's button.
    void Run(bool typed, const std::function<void()>& change) {
        auto control = [](int id) { return GetDlgItem(ReportDialog, id); };
        driver_.steps.push_back(
            [=] { input::Click(control(typed ? IDC_OTHER_PERIOD : IDC_MULTIPLE_MONTHS)); });
        if (typed) {
            driver_.steps.push_back([=] { input::Type(control(IDC_FIRST_DAY), "12/1/93"); });
            driver_.steps.push_back([=] { input::Type(control(IDC_LAST_DAY), "3/31/94"); });
        } else {
            driver_.steps.push_back(
                [=] { input::SelectPrefix(control(IDC_FIRST_MONTH), "     01 / 94"); });
            driver_.steps.push_back(
                [=] { input::SelectPrefix(control(IDC_LAST_MONTH), "     03 / 94"); });
        }
        driver_.steps.push_back([=] { input::SetCheck(control(IDC_DAILY), true); });
        driver_.steps.push_back([=] { input::SetCheck(control(IDC_TO_CLIPBOARD), true); });
        driver_.steps.push_back([=] { input::SetCheck(control(IDC_TO_FILE), true); });
        if (change) {
            driver_.steps.push_back(change);
        }
        driver_.steps.push_back([=] { input::Click(control(IDC_OK)); });
        driver_.steps.push_back([=] { input::Click(control(IDC_EXIT)); });
        RunReportProgram();
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const SeenBox& box : driver_.boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    bool Asked(const char* start) const {
        for (const SeenBox& box : driver_.boxes) {
            if (box.text.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    // What every run ends with: the program ended by Exit, no working file left, and each
    // output either absent or the whole report the run made.
    void ExpectEndedWhole() {
        EXPECT_FALSE(driver_.ranOutOfSteps);
        for (const SeenBox& box : driver_.boxes) {
            EXPECT_NE(box.answer, 0) << box.text;
        }
        for (const auto& entry : fs::directory_iterator(fs::current_path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.rfind("rep900", 0) == 0) << name << " was left behind";
        }
        if (driver_.clipboard) {
            ASSERT_FALSE(driver_.outputFiles.empty());
            EXPECT_TRUE(*driver_.clipboard == driver_.outputFiles.front());
        }
        const std::string saved = ReadWholeFile("saved.txt");
        EXPECT_TRUE(saved == EarlierReport() ||
                    (!driver_.outputFiles.empty() && saved == driver_.outputFiles.back()));
    }

    ScratchHome home_;
    ProgramDriver driver_;
};

TEST_F(FaultReportFilesChange, AMonthFileGoneBeforeOkIsAskedAboutThenCountedAsZero) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"deleted", [] { fs::remove(MonthDataName(900, 2, 1994)); }},
        {"unreadable", [] { MakeUnreadable(MonthDataName(900, 2, 1994)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Run(false, c.change);
        ExpectEndedWhole();
        EXPECT_TRUE(Asked(kMissingMonthsStart)) << testing::PrintToString(BoxTexts());
        ASSERT_TRUE(driver_.clipboard.has_value());
        // February counts zero; January and March are there.
        EXPECT_NE(driver_.clipboard->find("   02/14/94\t      0\t      0"), std::string::npos);
        EXPECT_NE(driver_.clipboard->find("   03/31/94\t   3300"), std::string::npos);
        fs::remove_all(MonthDataName(900, 2, 1994));
    }
}

TEST_F(FaultReportFilesChange, DecliningTheMissingMonthLeavesNothingBehind) {
    driver_.answer = [](const SeenBox& box) {
        if (box.text.rfind(kMissingMonthsStart, 0) != 0) {
            return IDOK;
        }
        return (box.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    };
    Run(false, [] { fs::remove(MonthDataName(900, 3, 1994)); });
    ExpectEndedWhole();
    EXPECT_TRUE(Asked(kMissingMonthsStart));
    EXPECT_FALSE(driver_.clipboard.has_value());
    EXPECT_TRUE(ReadWholeFile("saved.txt") == EarlierReport());
}

TEST_F(FaultReportFilesChange, TheDefinitionGoneBeforeOkRefusesTheRun) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"deleted", [] { fs::remove(SeriesDefinitionName(900)); }},
        {"unreadable", [] { MakeUnreadable(SeriesDefinitionName(900)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Run(false, c.change);
        ExpectEndedWhole();
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                                  std::string(kNoDefinitionStart) +
                                  "\r\n\nAre you sure you selected the right Statistics Series?"}));
        EXPECT_FALSE(driver_.clipboard.has_value());
        EXPECT_TRUE(ReadWholeFile("saved.txt") == EarlierReport());
        fs::remove_all(SeriesDefinitionName(900));
    }
}

TEST_F(FaultReportFilesChange, EveryFileGoneBeforeOkStillEndsInAMessage) {
    Run(false, [] {
        for (const auto& entry : fs::directory_iterator(fs::current_path())) {
            if (entry.path().filename() != "saved.txt") {
                fs::remove(entry.path());
            }
        }
    });
    ExpectEndedWhole();
    EXPECT_FALSE(driver_.boxes.empty());
    EXPECT_FALSE(driver_.clipboard.has_value());
}

// The typed period reaches December 1993, which has no file: the program asks before it reads
// anything, and the files change while it asks.
TEST_F(FaultReportFilesChange, FilesChangingSizeWhileTheProgramAsksAreReadAsTheyAreThen) {
    MonthCounts big;
    for (auto& day : big.count) {
        for (int& count : day) {
            count = 77;
        }
    }
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void(const std::string& report)> expect;
    } cases[] = {
        {"a month file cut to 100 bytes", [] { Truncate(MonthDataName(900, 3, 1994), 100); },
         [](const std::string& report) {
             EXPECT_NE(report.find("   03/03/94\t   3020"), std::string::npos);  // still there
             EXPECT_NE(report.find("   03/31/94\t      0"), std::string::npos);  // cut off
         }},
        {"a month file grown past its size",
         [] {
             WriteWholeFile(MonthDataName(900, 3, 1994),
                            ReadWholeFile(MonthDataName(900, 3, 1994)) + std::string(3000, 'x'));
         },
         [](const std::string& report) {
             EXPECT_NE(report.find("   03/31/94\t   3300"), std::string::npos);
         }},
        {"a month file emptied", [] { Truncate(MonthDataName(900, 1, 1994), 0); },
         [](const std::string& report) {
             EXPECT_NE(report.find("   01/09/94\t      0"), std::string::npos);
         }},
        {"a month file rewritten with other counts", [&] { WriteMonthData(900, 2, 1994, big); },
         [](const std::string& report) {
             EXPECT_NE(report.find("   02/14/94\t     77"), std::string::npos);
         }},
        {"the definition cut inside its name", [] { Truncate(SeriesDefinitionName(900), 10); },
         [](const std::string& report) {
             EXPECT_EQ(report.find("Orders"), std::string::npos);  // no categories any more
         }},
        {"the definition grown to twelve categories",
         [] {
             WriteSeriesDefinition(900, "Sample Statistics Series",
                                   {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"});
         },
         [](const std::string& report) {
             EXPECT_NE(report.find("\t      L\r\n"), std::string::npos);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        bool changed = false;
        driver_.onBox = [&](const SeenBox& box) {
            if (!changed && box.text.rfind(kMissingMonthsStart, 0) == 0) {
                changed = true;
                c.change();
            }
        };
        Run(true, nullptr);
        ExpectEndedWhole();
        EXPECT_TRUE(changed) << testing::PrintToString(BoxTexts());
        ASSERT_TRUE(driver_.clipboard.has_value()) << testing::PrintToString(BoxTexts());
        c.expect(*driver_.clipboard);
        EXPECT_TRUE(ReadWholeFile("saved.txt") == *driver_.clipboard);
    }
}

// The counting program holds a month file or the definition for the moment it saves it: a run
// that meets it then waits, and reports what the files hold, as if nothing had held them.
TEST_F(FaultReportFilesChange, AFileHeldForAMomentGivesTheSameReport) {
    Run(false, nullptr);
    ASSERT_TRUE(driver_.clipboard.has_value()) << testing::PrintToString(BoxTexts());
    const std::string unheld = *driver_.clipboard;
    for (const std::string& name : {MonthDataName(900, 2, 1994), SeriesDefinitionName(900)}) {
        SCOPED_TRACE(name);
        SetUp();
        std::unique_ptr<HeldFile> held;
        Run(false, [&] {
            held = std::make_unique<HeldFile>(name);
            ASSERT_TRUE(held->Held());
            held->ReleaseAfter(500ms);
        });
        ExpectEndedWhole();
        EXPECT_TRUE(driver_.boxes.empty()) << testing::PrintToString(BoxTexts());
        ASSERT_TRUE(driver_.clipboard.has_value());
        EXPECT_TRUE(*driver_.clipboard == unheld);
        EXPECT_TRUE(ReadWholeFile("saved.txt") == unheld);
    }
}

// Still held after the wait: the user is told the file is in use, and no report of zeros runs.
TEST_F(FaultReportFilesChange, AFileStillHeldIsToldAsInUseAndNoReportRuns) {
    for (const std::string& name : {MonthDataName(900, 2, 1994), SeriesDefinitionName(900)}) {
        SCOPED_TRACE(name);
        SetUp();
        std::unique_ptr<HeldFile> held;
        Run(false, [&] {
            held = std::make_unique<HeldFile>(name);
            ASSERT_TRUE(held->Held());
        });
        held.reset();
        // A generator that fails keeps what it wrote until the next run of the series.
        fs::remove("rep900d.tmp");
        ExpectEndedWhole();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{InUse(kInUseAtRun, name)});
        EXPECT_FALSE(driver_.clipboard.has_value());
        EXPECT_TRUE(ReadWholeFile("saved.txt") == EarlierReport());
    }
}

// Held while the program starts: a moment is waited for; held for longer, the user is told and
// the list is made without the file.
TEST_F(FaultReportFilesChange, AFileHeldAtTheStartIsWaitedForOrTold) {
    for (const bool released : {true, false}) {
        for (const std::string& name : {std::string("tallo.ini"), SeriesDefinitionName(900)}) {
            SCOPED_TRACE(name + (released ? " held a moment" : " held throughout"));
            SetUp();
            std::string listed;
            driver_.steps.push_back([&] {
                char line[80] = "";
                GetDlgItemText(ReportDialog, IDC_SERIES_LIST, line, sizeof line);
                listed = line;
                input::Click(GetDlgItem(ReportDialog, IDC_EXIT));
            });
            {
                HeldFile held(name);
                ASSERT_TRUE(held.Held());
                if (released) {
                    held.ReleaseAfter(500ms);
                }
                RunReportProgram();
            }
            EXPECT_FALSE(driver_.ranOutOfSteps);
            if (released) {
                EXPECT_TRUE(driver_.boxes.empty()) << testing::PrintToString(BoxTexts());
                EXPECT_EQ(listed, "Series 900:  Sample Statistics Series");
            } else {
                EXPECT_EQ(BoxTexts(), std::vector<std::string>{InUse(kInUseAtStart, name)});
                EXPECT_EQ(listed, "Series 000:  Default Series");
            }
        }
    }
}

}  // namespace
}  // namespace faults
