// report.ini's words and the ReportRequest fields they hold, apart from any file or window.
#include <cstdint>

#include "dialog/report_settings.h"

namespace {

// The saved fields in the file's order.
std::int16_t SavedWord(const REPORTREQUEST& r, int index) {
    // The index is the word's place in the file, so this switch and the one in SetSavedWord must
    // name the fields in the same order. The default label stands for index 10, the last word.
    switch (index) {
        case 0:
            return static_cast<std::int16_t>(r.period);
        case 1:
            return r.totalsFirst;
        case 2:
            return r.categoryPerColumn;
        case 3:
            return static_cast<std::int16_t>(r.format);
        case 4:
            return r.includePeriodTotal;
        case 5:
            return r.includeDaily;
        case 6:
            return r.includeMonthlyTotals;
        case 7:
            return r.toFile;
        case 8:
            return r.toNotepad;
        case 9:
            return r.toClipboard;
        default:
            return r.toPrinter;
    }
}

// Stores the word as it comes, without a range check: period and format can hold a value outside
// their enumerations until KeepSettingsInSet has run.
void SetSavedWord(REPORTREQUEST* r, int index, std::int16_t word) {
    switch (index) {
        case 0:
            r->period = static_cast<ReportPeriod>(word);
            break;
        case 1:
            r->totalsFirst = word;
            break;
        case 2:
            r->categoryPerColumn = word;
            break;
        case 3:
            r->format = static_cast<ReportFormat>(word);
            break;
        case 4:
            r->includePeriodTotal = word;
            break;
        case 5:
            r->includeDaily = word;
            break;
        case 6:
            r->includeMonthlyTotals = word;
            break;
        case 7:
            r->toFile = word;
            break;
        case 8:
            r->toNotepad = word;
            break;
        case 9:
            r->toClipboard = word;
            break;
        default:
            r->toPrinter = word;
            break;
    }
}

}  // namespace

void EncodeReportSettings(const REPORTREQUEST& request,
                          unsigned char bytes[REPORT_SETTINGS_BYTES]) {
    for (int i = 0; i < REPORT_SETTINGS_WORDS; ++i) {
        // The word goes through an unsigned type so that the shift below brings in zero bits: -2
        // becomes 0xFFFE and is stored as FE FF.
        auto word = static_cast<std::uint16_t>(SavedWord(request, i));
        bytes[2 * i] = static_cast<unsigned char>(word & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(word >> 8);
    }
}

void DecodeReportSettings(const unsigned char* bytes, int size, REPORTREQUEST* request) {
    // Both bytes of a word must lie inside size. With 5 bytes, words 0 and 1 are set and the odd
    // fifth byte is ignored; with 0 bytes nothing changes.
    for (int i = 0; i < REPORT_SETTINGS_WORDS && 2 * i + 1 < size; ++i) {
        auto word = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        // The cast back to a signed word restores negative values: 0xFFFF is stored as -1.
        SetSavedWord(request, i, static_cast<std::int16_t>(word));
    }
}

void KeepSettingsInSet(REPORTREQUEST* r) {
    if (r->period != ReportPeriod::MultipleMonths && r->period != ReportPeriod::DateRange) {
        r->period = ReportPeriod::OneMonth;
    }
    // ApplyReportSettings moves these two radio pairs only for a 0, so a stray 5 shows as the
    // default and becomes 1 here.
    r->totalsFirst = r->totalsFirst == 0 ? 0 : 1;
    r->categoryPerColumn = r->categoryPerColumn == 0 ? 0 : 1;
    if (r->format != ReportFormat::CommaSeparated && r->format != ReportFormat::TabSeparated) {
        r->format = ReportFormat::Captioned;
    }
    // The boxes checked by default stay checked unless the file says 0; the others are checked
    // only by a 1.
    r->includePeriodTotal = r->includePeriodTotal == 0 ? 0 : 1;
    r->toFile = r->toFile == 0 ? 0 : 1;
    // From here on a stray 2 becomes 0, while toFile above would turn it into 1.
    r->includeDaily = r->includeDaily == 1 ? 1 : 0;
    r->includeMonthlyTotals = r->includeMonthlyTotals == 1 ? 1 : 0;
    r->toNotepad = r->toNotepad == 1 ? 1 : 0;
    r->toClipboard = r->toClipboard == 1 ? 1 : 0;
    r->toPrinter = r->toPrinter == 1 ? 1 : 0;
}
