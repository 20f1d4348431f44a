/*
 * Builds the directory a report run starts from, runs the report program in the test's process
 * through its WinMain, and counts the calls such a run makes. The sample files are written by
 * relative name, so the working directory must already be the test's own. Dialog steps are queued
 * in the driver first and act on the controls once the program has its dialog open.
 */
#include "report_run.h"

#include <filesystem>

#include "dialog/series_catalogue.h"
#include "platform/win.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"
#include "store/report_request.h"
#include "testing/scratch_directory.h"
#include "testing/statistics_files.h"
#include "words.h"

int WinMain(platform::HINSTANCE instance, platform::HINSTANCE prevInstance, const char* cmdLine,
            int showCommand);

namespace faults {

namespace fs = std::filesystem;
using namespace platform;

namespace {

using tallimo::testing::Words;

std::function<void()> Check(int id, bool on) {
    // The control is looked up when the step runs, because the steps are queued before the program
    // opens its dialog.
    return [id, on] { input::SetCheck(GetDlgItem(ReportDialog, id), on); };
}

std::function<void()> Click(int id) {
    return [id] { input::Click(GetDlgItem(ReportDialog, id)); };
}

}  // namespace

std::string EarlierChoices() {
    // One Month, totals first, each category a column, captioned, the period total only, into
    // a file.
    return Words({1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0});
}

std::string EarlierReport() {
    return "An earlier report\r\n";
}

void WriteSampleDirectory() {
    WriteSeriesDefinition(900, "Sample Statistics Series",
                          {"Orders", "AddOns", "Returns", "TechSup", "Inquiry"});
    for (int month = 1; month <= 3; ++month) {
        MonthCounts counts;
        for (int day = 0; day < 31; ++day) {
            for (int category = 0; category < 5; ++category) {
                // Each figure tells its month, day and category, the last two counted from zero:
                // Orders on 3 March is 3 * 1000 + 2 * 10 + 0 = 3020.
                counts.count[day][category] = month * 1000 + day * 10 + category;
            }
        }
        WriteMonthData(900, month, 1994, counts);
    }
    std::string tallo(16, '\0');
    // The series number is stored low byte first: 900 is 0x0384, so byte 4 gets 0x84 and byte 5
    // gets 0x03.
    tallo[4] = static_cast<char>(900 & 0xFF);
    tallo[5] = static_cast<char>(900 >> 8);
    WriteWholeFile("tallo.ini", tallo);
    WriteWholeFile("report.ini", EarlierChoices());
    WriteWholeFile("saved.txt", EarlierReport());
}

std::map<std::string, std::string> DirectoryFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = ReadWholeFile(entry.path().filename());
        }
    }
    return files;
}

void RunTwoMonthReport(ProgramDriver& driver) {
    driver.saveAs = (fs::current_path() / "saved.txt").string();
    driver.outputFile = "rep900.tmp";
    driver.printerChosen = true;
    driver.steps = {
        Click(IDC_MULTIPLE_MONTHS),
        Check(IDC_MONTHLY_TOTALS, true),
        Check(IDC_DAILY, true),
        Check(IDC_TO_CLIPBOARD, true),
        Check(IDC_TO_FILE, true),
        Check(IDC_TO_PRINTER, true),
        Click(IDC_OK),
        Click(IDC_EXIT),
    };
    RunReportProgram();
}

void RunReportProgram() {
    WinMain(HINSTANCE{1}, HINSTANCE{}, "", SW_SHOWNORMAL);
}

namespace {
constexpr int kFarAhead = 1'000'000;
}  // namespace

void StartCounting(const std::string& what) {
    InjectFault(what, kFarAhead);
}

int CountedCalls(const std::string& what) {
    // The loop ends at the injected failure, so StartCounting must have come first with the same
    // `what`. After a run of 12 calls the 999,988th question fails, and 1,000,000 - 999,988 gives
    // 12.
    int asked = 1;
    while (!ShouldFail(what.c_str())) {
        ++asked;
    }
    return kFarAhead - asked;
}

}  // namespace faults
