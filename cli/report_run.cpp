/*
 * Runs the report generators without their dialog. GenerateReport fills the global ReportRequest,
 * loads the series definition, points the generators' file names at a scratch drive, and reads the
 * finished report back into memory. The request, the file names and the streams are all global, so
 * only one report can be made at a time within a process. ScratchDrive owns the temporary
 * directory and removes it when GenerateReport is left.
 */
#include "report_run.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "command_error.h"
#include "generator/column_report.h"
#include "generator/row_report.h"
#include "output/report_files.h"
#include "platform/dos.h"
#include "store/series_definition.h"

using namespace platform;

namespace {

// A fresh directory under the system's temporary one, mapped to a drive letter no one else
// uses, so the report file names stay as short as the generators' slots for them.
class ScratchDrive {
  public:
    ScratchDrive() {
        path_ = MakePrivateDirectory();
        if (path_.empty()) {
            Refuse("cannot make a scratch directory for the report in " +
                   std::filesystem::temp_directory_path().string());
        }
        // Tries Y down to D; the drive type call takes a number counted from A as 0, so Y is 24.
        for (char candidate = 'Y'; candidate > 'C'; --candidate) {
            if (GetDriveType(candidate - 'A') == DRIVE_NONE) {
                letter_ = candidate;
                break;
            }
        }
        if (letter_ == 0) {
            // The destructor does not run for an object whose constructor never finished, so the
            // directory must be removed by hand.
            Clean();
            Refuse("no drive letter is free for the report's scratch files");
        }
        DriveSetting drive;
        drive.letter = letter_;
        drive.root = path_.string();
        ConfigureDrive(drive);
    }
    ~ScratchDrive() { Clean(); }
    // A copy would remove the same directory a second time, while the other object still uses it.
    ScratchDrive(const ScratchDrive&) = delete;
    ScratchDrive& operator=(const ScratchDrive&) = delete;

    // "Y:\rep007.tmp" for "rep007.tmp".
    void Place(char* name) const {
        // Builds the full name in a separate string first, because `name` is both source and
        // target. The buffer must hold REPORT_FILE_NAME_SIZE bytes: "Y:\rep007.tmp" takes 13 and
        // its ending zero, which is why a length equal to the size is refused.
        const std::string placed = std::string(1, letter_) + ":\\" + name;
        if (placed.size() >= REPORT_FILE_NAME_SIZE) {
            Refuse("the report file name " + placed + " is too long");
        }
        std::memcpy(name, placed.c_str(), placed.size() + 1);
    }
    std::filesystem::path HostPath(const char* bareName) const { return path_ / bareName; }

  private:
    // A new directory of a random name under the system's temporary one, for our user alone
    // (made before its rights are narrowed, it is empty until then); "" when none can be made.
    static std::filesystem::path MakePrivateDirectory() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::random_device seed;
        std::mt19937_64 random(seed());
        for (int attempt = 0; !error && attempt < 100; ++attempt) {
            const std::filesystem::path candidate =
                base / ("tallimo-report-" + std::to_string(random() % 1000000000));
            // False without an error means the name already exists, and the loop draws another. A
            // real error ends the loop, as further names would hardly fare better.
            if (std::filesystem::create_directory(candidate, error)) {
                std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace, error);
                return candidate;
            }
        }
        return {};
    }

    void Clean() {
        // Errors are dropped because this also runs from the destructor, which must not throw.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path path_;
    char letter_ = 0;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ReportResult GenerateReport(const ReportChoices& choices) {
    REPORTREQUEST& r = ReportRequest;
    // Clears what an earlier report left behind, missingMonths included, which is read back at the
    // end.
    r = REPORTREQUEST{};
    r.seriesNumber = static_cast<std::int16_t>(choices.series);
    std::snprintf(r.seriesDigits, sizeof r.seriesDigits, "%03d",
                  (choices.series % 1000 + 1000) % 1000);
    // Cuts the title to 39 bytes.
    std::snprintf(r.seriesTitle, sizeof r.seriesTitle, "%.39s", choices.seriesLine.c_str());
    std::snprintf(r.reportHeading, sizeof r.reportHeading, "%s", "Statistics for ");
    r.period = choices.period;
    r.firstDay = static_cast<std::int16_t>(choices.first.day);
    r.firstMonth = static_cast<std::int16_t>(choices.first.month);
    r.firstYear = static_cast<std::int16_t>(choices.first.year);
    r.lastDay = static_cast<std::int16_t>(choices.last.day);
    r.lastMonth = static_cast<std::int16_t>(choices.last.month);
    r.lastYear = static_cast<std::int16_t>(choices.last.year);
    r.includeDaily = choices.daily;
    r.includePeriodTotal = choices.periodTotal;
    // Monthly totals are dropped for the other period kinds, even if asked for.
    r.includeMonthlyTotals = choices.monthly && choices.period == ReportPeriod::MultipleMonths;
    r.totalsFirst = choices.totalsFirst;
    r.categoryPerColumn = choices.columns;
    r.format = choices.format;
    // Captioned text gets the tab as well; only the comma format differs.
    r.separator = r.format == ReportFormat::CommaSeparated ? ',' : '\t';
    r.toFile = 1;

    if (!LoadSeriesDefinition(HWND{})) {
        Refuse("the definition of series " + std::to_string(choices.series) + " cannot be read");
    }
    // Stays after LoadSeriesDefinition, as captionTooLong depends on the captions of the series at
    // hand. All four conditions must hold.
    r.truncateCaptions = choices.columns && choices.truncateCaptions && captionTooLong &&
                                 choices.format == ReportFormat::Captioned
                             ? 1
                             : 0;

    // Declared before the generators run and destroyed on return, after the bytes have been copied
    // out.
    ScratchDrive scratch;
    MakeReportFileNames();
    // Copied before Place adds the drive letter, since HostPath needs the bare name.
    const std::string reportName = ReportFileNames.reportFile;
    scratch.Place(ReportFileNames.reportFile);
    scratch.Place(ReportFileNames.monthTotalsFile);
    scratch.Place(ReportFileNames.dailyFiguresFile);

    const BOOL written = choices.columns ? WriteColumnReport(HWND{}) : WriteRowReport(HWND{});
    // Closed before the result is checked, so a failed report leaves no stream open, and before
    // ReadAll, so that buffered output is in the file.
    CloseStreamSlot(&ReportStream);
    CloseStreamSlot(&MonthTotalsStream);
    CloseStreamSlot(&DailyFiguresStream);
    if (!written) {
        Refuse("the report could not be written");
    }
    ReportResult result;
    result.bytes = ReadAll(scratch.HostPath(reportName.c_str()));
    result.missingMonths = r.missingMonths != 0;
    return result;
}
