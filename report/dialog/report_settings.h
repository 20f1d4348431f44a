// report.ini: the report dialog's saved choices, eleven 16-bit little-endian words (22 bytes, no
// header) in the order period, totalsFirst, categoryPerColumn, format, includePeriodTotal,
// includeDaily, includeMonthlyTotals, toFile, toNotepad, toClipboard, toPrinter.
#pragma once

#include "platform/win.h"
#include "store/report_request.h"

constexpr int REPORT_SETTINGS_WORDS = 11;
constexpr int REPORT_SETTINGS_BYTES = REPORT_SETTINGS_WORDS * 2;
// The new choices are written whole into a new file of the program's own beside it (see
// output/save_beside.h), which then takes report.ini's name in one step: a write that breaks
// off leaves the old choices or the new ones, whole, and no other file.
constexpr char ReportSettingsFileName[] = "report.ini";

void EncodeReportSettings(const REPORTREQUEST& request, unsigned char bytes[REPORT_SETTINGS_BYTES]);
// Takes the whole words that `size` bytes hold, in the file's order; the fields of the words
// missing keep their values.
void DecodeReportSettings(const unsigned char* bytes, int size, REPORTREQUEST* request);
// Brings every saved field to the value its control shows once the settings are applied: a value
// outside its set shows the control's default, and the field then says the same, so a report
// never runs with a choice the dialog does not show.
void KeepSettingsInSet(REPORTREQUEST* request);

// TRUE when report.ini was opened and read; its words are then in ReportRequest.
platform::BOOL ReadReportSettings();
// Saves the choices unless the command line said /I. A report.ini that cannot be replaced (one
// that is write protected, a directory or anything else that is no file) is left alone in
// silence.
void WriteReportSettings();
// Sets the dialog's controls from ReportRequest's saved fields (after KeepSettingsInSet).
void ApplyReportSettings(platform::HWND dialog);
