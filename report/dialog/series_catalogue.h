// The series list of the report dialog (combo box 127): built from the series definition files
// ser<NNN>.ini of the current directory, preselected from tallo.ini and the command line.
#pragma once

#include <cstdint>

#include "platform/win.h"

// A series line: "Series " NNN ":  " and the series name (at most 38 characters).
constexpr int SERIES_LINE_SIZE = 64;
// The fixed series text of /r in control 371 has room for this many characters.
constexpr int FIXED_SERIES_CHARS = 74;

// The series the counting program uses for its buttons; -1 when tallo.ini is missing or the
// command line names another series.
extern std::int16_t buttonsSeries;
// tallo.ini's word at offset 14: 1 leaves the default series out when the current series has a
// definition file.
extern std::int16_t defaultSeriesHidden;
// The number of the preselected series once its definition file was read, else 0.
extern std::int16_t currentSeriesFound;

// The two words of tallo.ini the report program uses. FALSE when the file does not open (after
// telling the user, owned by `dialog`, when the counting program still holds it); a word that a
// short file does not hold keeps the start value 0.
struct TALLOINIWORDS {
    std::int16_t currentSeries;
    std::int16_t defaultSeriesHidden;
};
platform::BOOL ReadTalloIni(platform::HWND dialog, TALLOINIWORDS* words);

// "Series NNN:  name" for a definition file's three digits and its first line.
void BuildSeriesLine(const char* digits, const char* name, char line[SERIES_LINE_SIZE]);
// The text for control 371: every "&" doubled so the static text shows it, cut where the next
// character would not fit FIXED_SERIES_CHARS (a doubled "&" is never cut in half).
void FixedSeriesText(const char* line, char text[FIXED_SERIES_CHARS + 1]);

// The first step of the dialog's initialization. May end the program when the command line
// names a series without a definition file.
void InitSeriesCatalogue(platform::HWND dialog);
// Combo box 127 changed its selection. Returns 1.
platform::BOOL ChooseSeries(platform::HWND dialog);
// /r: the series list gives way to a fixed text.
void ShowFixedSeries(platform::HWND dialog);
