#include "dialog/report_settings.h"

#include <cstdint>

#include "dialog/period_modes.h"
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
        // Only a write broken off between its two renames leaves the new file alone; it was
        // complete before the old one stepped aside.
        file = FileOpen(ReportSettingsNewFileName, "rb");
    }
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
    DecodeReportSettings(bytes, static_cast<int>(size), &ReportRequest);
    return TRUE;
}

void WriteReportSettings() {
    if (CommandLineOptions.settingsReadOnly == 1) {
        return;
    }
    unsigned char bytes[REPORT_SETTINGS_BYTES];
    EncodeReportSettings(ReportRequest, bytes);
    DosFile* file = FileOpen(ReportSettingsNewFileName, "wb");
    if (file == nullptr) {
        return;
    }
    std::size_t written = FileWrite(bytes, 1, sizeof bytes, file);
    if (FileClose(file) != 0 || written != sizeof bytes) {
        FileRemove(ReportSettingsNewFileName);
        return;
    }
    // A rename never replaces a file here: the old choices step aside until the new ones have
    // taken their place, and come back if they cannot.
    FileRemove(ReportSettingsOldFileName);
    bool hadOld = FileRename(ReportSettingsFileName, ReportSettingsOldFileName) == 0;
    if (FileRename(ReportSettingsNewFileName, ReportSettingsFileName) != 0) {
        // The old choices come back. Only when report.ini is there again do the new ones go;
        // otherwise they stay as report.new, which the next start reads in its place.
        if (hadOld) {
            FileRename(ReportSettingsOldFileName, ReportSettingsFileName);
        }
        BYTE attributes = 0;
        if (DosGetAttributes(ReportSettingsFileName, &attributes) == DOS_OK) {
            FileRemove(ReportSettingsNewFileName);
        }
        return;
    }
    FileRemove(ReportSettingsOldFileName);
}

void ApplyReportSettings(HWND dialog) {
    const REPORTREQUEST& r = ReportRequest;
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
    CheckButton(dialog, IDC_PERIOD_TOTAL, r.includePeriodTotal == 1);
    CheckButton(dialog, IDC_DAILY, r.includeDaily == 1);
    CheckButton(dialog, IDC_MONTHLY_TOTALS, r.includeMonthlyTotals == 1);
    CheckButton(dialog, IDC_TO_FILE, r.toFile == 1);
    CheckButton(dialog, IDC_TO_NOTEPAD, r.toNotepad == 1);
    CheckButton(dialog, IDC_TO_CLIPBOARD, r.toClipboard == 1);
    CheckButton(dialog, IDC_TO_PRINTER, r.toPrinter == 1);
}
