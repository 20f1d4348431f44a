// Fault loops over a whole report run, the SQLite way: for each kind of call the layer can fail,
// the 1st, 2nd, 3rd ... call of that kind fails, one run each, until every call of the run has
// failed once. Every run must end as the person left it (back in the dialog, then Exit), with
// each failure told in a box, and nothing lost: the series files untouched, report.ini holding
// the earlier choices or the new ones whole, saved.txt the earlier report or the new one whole,
// the clipboard and the printer the whole report or nothing of a broken one, and no working file
// left behind (but those of a report the generator could not finish, which the next run of the
// series removes).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/win.h"
#include "report_run.h"
#include "testing/scratch_directory.h"

namespace faults {
namespace {

using platform::ClearFaults;
using platform::InjectFault;

struct Outcome {
    std::map<std::string, std::string> files;
    std::optional<std::string> clipboard;
    std::vector<std::string> printed;
    std::vector<SeenBox> boxes;
    std::vector<std::string> outputFiles;
    bool ended = false;
};

class FaultReportLoop : public testing::TestWithParam<const char*> {
  protected:
    // One run with the given call of the kind failing (0: none); `calls` receives how many
    // calls of the kind the run made.
    Outcome Run(int failingCall, int* calls = nullptr) {
        EmptyDirectory();
        WriteSampleDirectory();
        ResetReportProgram();
        driver_.Reset();
        if (failingCall > 0) {
            InjectFault(GetParam(), failingCall);
        }
        if (calls != nullptr) {
            StartCounting(GetParam());
        }
        RunTwoMonthReport(driver_);
        if (calls != nullptr) {
            *calls = CountedCalls(GetParam());
        }
        ClearFaults();
        Outcome outcome;
        outcome.files = DirectoryFiles();
        outcome.clipboard = driver_.clipboard;
        outcome.printed = driver_.printed;
        outcome.boxes = driver_.boxes;
        outcome.outputFiles = driver_.outputFiles;
        outcome.ended = !driver_.ranOutOfSteps;
        return outcome;
    }

    void EmptyDirectory() {
        for (const auto& entry : std::filesystem::directory_iterator(home_.work())) {
            std::filesystem::remove_all(entry.path());
        }
    }

    ScratchHome home_;
    ProgramDriver driver_;
};

bool Silent(const std::string& kind) {
    // An unopened clipboard is passed over without a word, as the program always did.
    return kind == "clipboard" || kind == "setclipboarddata";
}

std::string BoxList(const std::vector<SeenBox>& boxes) {
    std::string list;
    for (const SeenBox& box : boxes) {
        list += "  [" + box.caption + "] " + box.text + "\n";
    }
    return list.empty() ? "  (no box)\n" : list;
}

bool GeneratorFailed(const std::vector<SeenBox>& boxes) {
    for (const SeenBox& box : boxes) {
        if (box.text == "System error writing temp file." ||
            box.text == "System error opening temp file.") {
            return true;
        }
    }
    return false;
}

bool IsWorkingFile(const std::string& name) {
    return name.rfind("rep900", 0) == 0 && name.size() > 4 &&
           name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// The first line where two reports part, for a failure's message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    const std::size_t start = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    return "\n  got:      " + a.substr(start, a.find('\n', at) - start) +
           "\n  expected: " + b.substr(start, b.find('\n', at) - start);
}

bool IsPrefix(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST_P(FaultReportLoop, EveryFailingCallEndsToldWithNothingLost) {
    const std::string kind = GetParam();
    int calls = 0;
    const Outcome baseline = Run(0, &calls);
    ASSERT_TRUE(baseline.ended);
    ASSERT_TRUE(baseline.boxes.empty()) << BoxList(baseline.boxes);
    ASSERT_TRUE(baseline.clipboard.has_value());
    ASSERT_EQ(baseline.files.at("saved.txt"), *baseline.clipboard);
    ASSERT_NE(baseline.files.at("report.ini"), EarlierChoices());
    ASSERT_FALSE(baseline.printed.empty());
    ASSERT_EQ(baseline.outputFiles.size(), 3u);  // clipboard, Save As and Print
    ASSERT_EQ(baseline.outputFiles.front(), *baseline.clipboard);

    ASSERT_GT(calls, 0) << "a report run makes no call of " << kind;
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(kind + " call " + std::to_string(n) + " of " + std::to_string(calls));
        const Outcome run = Run(n);
        EXPECT_TRUE(run.ended) << "the program did not end with Exit";
        for (const SeenBox& box : run.boxes) {
            EXPECT_NE(box.answer, 0) << "a box left open: " << box.text;
        }

        // Each output takes the whole report the run finished; that report is the one of the
        // run without faults unless a box told the person otherwise (a month that could not be
        // read, counted as zeros once they agreed).
        const bool told = !run.boxes.empty();
        for (const std::string& report : run.outputFiles) {
            EXPECT_TRUE(told || report == baseline.outputFiles.front())
                << "a different report without a word:"
                << FirstDifference(report, baseline.outputFiles.front());
        }
        auto isRunReport = [&](const std::string& bytes) {
            for (const std::string& report : run.outputFiles) {
                if (bytes == report) {
                    return true;
                }
            }
            return false;
        };
        for (const auto& [name, bytes] : run.files) {
            if (name == "report.ini") {
                // Choices that cannot be saved are kept as they were, in silence.
                EXPECT_TRUE(bytes == EarlierChoices() || bytes == baseline.files.at(name))
                    << "report.ini is torn";
            } else if (name == "saved.txt") {
                EXPECT_TRUE(bytes == EarlierReport() || isRunReport(bytes))
                    << "saved.txt is neither the earlier report nor the run's";
                EXPECT_TRUE(told || bytes == baseline.files.at(name)) << "not saved, not told";
            } else if (baseline.files.count(name) != 0) {
                EXPECT_TRUE(bytes == baseline.files.at(name)) << name << " was changed";
            } else if (GeneratorFailed(run.boxes) && IsWorkingFile(name)) {
                // A report that could not be written keeps its working files until the next
                // run of the series removes them.
            } else {
                // Otherwise only a failed delete may leave a working file behind.
                EXPECT_EQ(kind, "dos-delete") << name << " was left behind";
            }
        }
        EXPECT_EQ(run.files.count("report.ini"), 1u) << "the choices are gone";
        EXPECT_EQ(run.files.count("saved.txt"), 1u) << "the earlier report is gone";

        if (run.clipboard) {
            EXPECT_TRUE(isRunReport(*run.clipboard)) << "a broken report on the clipboard";
        } else {
            EXPECT_TRUE(told || Silent(kind)) << "no clipboard, not told";
        }
        if (!told) {
            EXPECT_TRUE(run.printed == baseline.printed) << "not printed whole, not told";
        } else if (!run.outputFiles.empty() &&
                   run.outputFiles.front() == baseline.outputFiles.front()) {
            EXPECT_TRUE(IsPrefix(run.printed, baseline.printed)) << "other lines were printed";
        }
        if (testing::Test::HasFailure()) {
            FAIL() << "boxes:\n" << BoxList(run.boxes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FaultEachCall, FaultReportLoop,
                         testing::Values("dos-open", "dos-create", "dos-read", "dos-write",
                                         "dos-replace", "dos-delete", "globalalloc", "globallock",
                                         "clipboard", "setclipboarddata", "startdoc", "startpage",
                                         "textout", "endpage"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c) {
                                 name += *c == '-' ? '_' : *c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace faults
