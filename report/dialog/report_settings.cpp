/*
 * Moves the dialog's choices between a small fixed-size file, the shared ReportRequest and the
 * controls. ReadReportSettings decodes the file into ReportRequest, from where ApplyReportSettings
 * sets the buttons; WriteReportSettings encodes the same fields into a fresh file that replaces
 * the old one. A failure on either way shows no message and leaves the fields or the old file as
 * they were.
 */
#include "dialog/report_settings.h"

#include <cstdint>

#include "dialog/period_modes.h"
#include "output/save_beside.h"
#include "platform/dos.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"

using namespace platform;

namespace {

void CheckButton(HWND dialog, int id, bool checked) {
    CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

BOOL ReadReportSettings() {
    DosFile* file = FileOpen(ReportSettingsFileName, "rb");
    if (file == nullptr) {
        return FALSE;
    }
    unsigned char bytes[REPORT_SETTINGS_BYTES];
    std::size_t size = FileRead(bytes, 1, sizeof bytes, file);
    const bool readFailed = FileError(file) != 0;
    FileClose(file);
    if (readFailed) {
        // A file that cannot be read is no short file: the dialog keeps its defaults, as it
        // does without one.
        return FALSE;
    }
    // A short file is no failure: 7 bytes set period, totalsFirst and categoryPerColumn, and the
    // other fields keep their values.
    DecodeReportSettings(bytes, static_cast<int>(size), &ReportRequest);
    return TRUE;
}

void WriteReportSettings() {
    if (CommandLineOptions.settingsReadOnly == 1) {
        return;
    }
    unsigned char bytes[REPORT_SETTINGS_BYTES];
    EncodeReportSettings(ReportRequest, bytes);
    char fresh[BESIDE_NAME_SIZE];
    DosFile* file = CreateFileBeside(ReportSettingsFileName, fresh);
    if (file == nullptr) {
        return;
    }
    const std::size_t written = FileWrite(bytes, 1, sizeof bytes, file);
    // The close stands first in the condition so that it runs even after a short write, and a
    // failed close counts as a failed write.
    const bool whole = CloseFileBeside(file) && written == sizeof bytes;
    if (!whole || !ReplaceFileWith(ReportSettingsFileName, fresh)) {
        DosDelete(fresh);
    }
}

void ApplyReportSettings(HWND dialog) {
    const REPORTREQUEST& r = ReportRequest;
    // The radio groups are touched only when the value is not the default, so the controls must
    // already show the defaults. CheckDlgButton leaves the other buttons of a group alone, hence
    // the explicit uncheck before each check.
    if (r.period != ReportPeriod::OneMonth) {
        CheckButton(dialog, IDC_ONE_MONTH, false);
        CheckButton(
            dialog,
            r.period == ReportPeriod::MultipleMonths ? IDC_MULTIPLE_MONTHS : IDC_OTHER_PERIOD,
            true);
        ShowPeriodMode(dialog, r.period);
    }
    if (r.totalsFirst == 0) {
        CheckButton(dialog, IDC_TOTALS_FIRST, false);
        CheckButton(dialog, IDC_TOTALS_LAST, true);
    }
    if (r.categoryPerColumn == 0) {
        CheckButton(dialog, IDC_CATEGORY_COLUMN, false);
        CheckButton(dialog, IDC_CATEGORY_ROW, true);
    }
    if (r.format != ReportFormat::Captioned) {
        CheckButton(dialog, IDC_CAPTIONED, false);
        CheckButton(
            dialog,
            r.format == ReportFormat::CommaSeparated ? IDC_COMMA_SEPARATED : IDC_TAB_SEPARATED,
            true);
    }
    // The check boxes are set both ways, and only a 1 checks them.
    CheckButton(dialog, IDC_PERIOD_TOTAL, r.includePeriodTotal == 1);
    CheckButton(dialog, IDC_DAILY, r.includeDaily == 1);
    CheckButton(dialog, IDC_MONTHLY_TOTALS, r.includeMonthlyTotals == 1);
    CheckButton(dialog, IDC_TO_FILE, r.toFile == 1);
    CheckButton(dialog, IDC_TO_NOTEPAD, r.toNotepad == 1);
    CheckButton(dialog, IDC_TO_CLIPBOARD, r.toClipboard == 1);
    CheckButton(dialog, IDC_TO_PRINTER, r.toPrinter == 1);
}
