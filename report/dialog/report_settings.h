// report.ini: the report dialog's saved choices, eleven 16-bit little-endian words (22 bytes, no
// header) in the order period, totalsFirst, categoryPerColumn, format, includePeriodTotal,
// includeDaily, includeMonthlyTotals, toFile, toNotepad, toClipboard, toPrinter.
#pragma once

#include "platform/win.h"
#include "store/report_request.h"

constexpr int REPORT_SETTINGS_WORDS = 11;
constexpr int REPORT_SETTINGS_BYTES = REPORT_SETTINGS_WORDS * 2;
constexpr char ReportSettingsFileName[] = "report.ini";
// The new choices are written whole into report.new first; then report.ini steps aside as
// report.old and report.new takes its name. A write that breaks off leaves whole choices.
constexpr char ReportSettingsNewFileName[] = "report.new";
constexpr char ReportSettingsOldFileName[] = "report.old";

void EncodeReportSettings(const REPORTREQUEST& request, unsigned char bytes[REPORT_SETTINGS_BYTES]);
// Takes the whole words that `size` bytes hold, in the file's order; the fields of the words
// missing keep their values.
void DecodeReportSettings(const unsigned char* bytes, int size, REPORTREQUEST* request);
// Brings every saved field to the value its control shows once the settings are applied: a value
// outside its set shows the control's default, and the field then says the same, so a report
// never runs with a choice the dialog does not show.
void KeepSettingsInSet(REPORTREQUEST* request);

// TRUE when report.ini (or, after a write broken off between its renames, report.new) was
// opened; its words are then in ReportRequest.
platform::BOOL ReadReportSettings();
// Saves the choices unless the command line said /I. A file that cannot be written is skipped in
// silence, keeping the old one.
void WriteReportSettings();
// Sets the dialog's controls from ReportRequest's saved fields (after KeepSettingsInSet).
void ApplyReportSettings(platform::HWND dialog);
