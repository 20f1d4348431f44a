/*
 * Fills the series list and keeps track of the chosen series. InitSeriesCatalogue has to run
 * first: it reads tallo.ini, lets the command line override it, scans the definition files and
 * preselects a line. After that the text of a line is itself the data, since ChooseSeries takes
 * the digits back from fixed positions in it, so the layout made by BuildSeriesLine cannot change
 * alone. The choice lives in ReportRequest, and buttonsSeries decides whether the two notes are
 * shown.
 */
#include "dialog/series_catalogue.h"

#include <cstdio>
#include <cstring>

#include "dialog/month_lists.h"
#include "platform/dos.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"
#include "store/file_in_use.h"
#include "store/report_request.h"

using namespace platform;

std::int16_t buttonsSeries = -1;
std::int16_t defaultSeriesHidden = 0;
std::int16_t currentSeriesFound = 0;

namespace {

constexpr char DefaultSeriesLine[] = "Series 000:  Default Series";
// Preselects the default series by the start of its line, so it must stay a prefix of
// DefaultSeriesLine.
constexpr char DefaultSeriesPrefix[] = "Series 000";
// The series name is the first line of a definition file, read up to 39 characters with its
// line feed.
constexpr int SERIES_NAME_READ = 40;

// The definition files the counting program writes have three digits after "ser"; a name like
// ser5.ini would give a series line and file names that lead nowhere, so it is not listed.
bool SeriesDigitsOf(const char* fileName, char digits[SERIES_DIGITS_SIZE]) {
    // The test stops at the first character that is no digit: "ser5.ini" fails at the dot, and the
    // closing zero of a short name ends it in the same way.
    for (int i = 3; i < 6; ++i) {
        if (fileName[i] < '0' || fileName[i] > '9') {
            return false;
        }
    }
    std::memcpy(digits, fileName + 3, 3);
    digits[3] = '\0';
    return true;
}

void ShowSeriesNotes(HWND dialog, bool visible) {
    ShowWindow(GetDlgItem(dialog, IDC_SERIES_NOTE_1), visible ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_SERIES_NOTE_2), visible ? SW_SHOW : SW_HIDE);
}

// The selected line of the series list, cut to size - 1 characters; "" when none is selected.
void SelectedSeriesLine(HWND dialog, char* text, int size) {
    text[0] = '\0';
    LRESULT index = SendDlgItemMessage(dialog, IDC_SERIES_LIST, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) {
        return;
    }
    auto item = static_cast<WPARAM>(index);
    LRESULT length = SendDlgItemMessage(dialog, IDC_SERIES_LIST, CB_GETLBTEXTLEN, item, 0);
    // The negative value is CB_ERR. A line of 63 characters is the longest that fits the buffer
    // with its closing zero.
    if (length < 0 || length >= SERIES_LINE_SIZE) {
        return;
    }
    // CB_GETLBTEXT cannot be told a buffer size, so the line goes into a buffer of known room
    // first and is then cut to the caller's size.
    char line[SERIES_LINE_SIZE];
    SendDlgItemMessage(dialog, IDC_SERIES_LIST, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(line));
    std::snprintf(text, static_cast<std::size_t>(size), "%s", line);
}

}  // namespace

BOOL ReadTalloIni(HWND dialog, TALLOINIWORDS* words) {
    DosFile* file = OpenStatisticsFile(dialog, "tallo.ini", FileInUseAtStartText);
    if (file == nullptr) {
        return FALSE;
    }
    // The words start at 0 and reading stops at the first incomplete one. A file of 6 bytes yields
    // currentSeries from offset 4 and leaves defaultSeriesHidden, at offset 14, at 0.
    std::int16_t word[8] = {};
    for (std::int16_t& w : word) {
        unsigned char bytes[2];
        if (FileRead(bytes, 1, 2, file) != 2) {
            break;
        }
        w = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    }
    FileClose(file);
    words->currentSeries = word[2];
    words->defaultSeriesHidden = word[7];
    return TRUE;
}

void BuildSeriesLine(const char* digits, const char* name, char line[SERIES_LINE_SIZE]) {
    // Digits "005" and the name "Ads" give "Series 005:  Ads". The longest name of 38 characters
    // makes a line of 51, well within SERIES_LINE_SIZE.
    std::snprintf(line, SERIES_LINE_SIZE, "Series %.3s:  %s", digits, name);
}

void FixedSeriesText(const char* line, char text[FIXED_SERIES_CHARS + 1]) {
    int length = 0;
    for (const char* p = line; *p != '\0' && p - line < FIXED_SERIES_CHARS; ++p) {
        // A static control takes a single "&" as the mark of an underlined letter, so each one
        // needs two places. With 73 characters written, another "&" would make 75 and the text
        // ends at 73.
        int needed = *p == '&' ? 2 : 1;
        if (length + needed > FIXED_SERIES_CHARS) {
            break;
        }
        text[length++] = *p;
        if (*p == '&') {
            text[length++] = '&';
        }
    }
    text[length] = '\0';
}

void InitSeriesCatalogue(HWND dialog) {
    REPORTREQUEST& r = ReportRequest;
    const std::int16_t requested = CommandLineOptions.requestedSeries;
    currentSeriesFound = 0;

    TALLOINIWORDS ini{};
    if (ReadTalloIni(dialog, &ini)) {
        r.seriesNumber = ini.currentSeries;
        defaultSeriesHidden = ini.defaultSeriesHidden;
        // A request of -1 means that the command line names no series. With series 3 in tallo.ini,
        // a request of -1 or 3 makes buttonsSeries 3; a request of 5 selects series 5 and leaves
        // buttonsSeries at its start value -1, so no notes appear.
        if (requested == -1 || requested == r.seriesNumber) {
            buttonsSeries = r.seriesNumber;
        } else {
            r.seriesNumber = requested;
        }
    } else {
        // Without tallo.ini a negative request falls back to the default series 0.
        r.seriesNumber = requested > 0 ? requested : 0;
    }

    char selection[SERIES_LINE_SIZE] = "";
    FindData found;
    for (int status = DosFindFirst("ser???.ini", 0, &found); status == DOS_OK;
         status = DosFindNext(&found)) {
        char digits[SERIES_DIGITS_SIZE];
        if (!SeriesDigitsOf(found.name.c_str(), digits)) {
            continue;
        }
        int number = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
        // Series 0 gets its fixed line after the loop; listing ser000.ini here would show it
        // twice.
        if (number == 0) {
            continue;
        }
        // A definition file that cannot be read has no line; it counts as missing, so the
        // series is not preselected either.
        DosFile* file = OpenStatisticsFile(dialog, found.name.c_str(), FileInUseAtStartText);
        if (file == nullptr) {
            continue;
        }
        char name[SERIES_NAME_READ] = "";
        const bool lineRead = FileGets(name, sizeof name, file) != nullptr;
        if (!lineRead && FileError(file)) {
            // A read that fails (not an empty file) is a file that cannot be read as well.
            FileClose(file);
            continue;
        }
        if (lineRead) {
            // The last character read is dropped; a line that starts with a zero byte reads as
            // empty and has none to drop.
            const std::size_t length = std::strlen(name);
            // "Ads" with its line feed becomes "Ads".
            if (length > 0) {
                name[length - 1] = '\0';
            }
        } else {
            name[0] = '\0';
        }
        FileClose(file);
        char line[SERIES_LINE_SIZE];
        BuildSeriesLine(digits, name, line);
        SendDlgItemMessage(dialog, IDC_SERIES_LIST, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(line));
        // The digits and the line are kept now, because the selection is made only after the whole
        // list is filled.
        if (number == r.seriesNumber) {
            currentSeriesFound = static_cast<std::int16_t>(number);
            std::memcpy(r.seriesDigits, digits, sizeof digits);
            std::snprintf(selection, sizeof selection, "%s", line);
        }
    }
    DosFindClose(&found);

    if (currentSeriesFound == 0) {
        // Only a series named on the command line ends the program. If tallo.ini names a series
        // that has no readable definition file, the default series takes its place.
        if (requested >= 1) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "Series %d Initialization File Not Found.\r\n\nNonexistent Statistics "
                          "Series called in command line.",
                          r.seriesNumber);
            MessageBox(dialog, text, ReportWindowTitle, MB_OK | MB_ICONEXCLAMATION);
            SetExitStatus(EXIT_STATUS_FILES_MISSING);
            DestroyWindow(MainWindow);
            // Destroying the main window takes its child dialog along, so no control may be used
            // after it.
            return;
        }
        std::snprintf(selection, sizeof selection, "%s", DefaultSeriesPrefix);
        r.seriesNumber = 0;
    }

    // The default line is left out only when another series was found, so the line to be
    // preselected is in the list either way.
    if (!(defaultSeriesHidden == 1 && currentSeriesFound >= 1)) {
        SendDlgItemMessage(dialog, IDC_SERIES_LIST, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(DefaultSeriesLine));
    }
    // Compared after the fallback above: if buttonsSeries is 7 and series 7 was not found,
    // seriesNumber is 0 by now and the notes are not shown.
    if (r.seriesNumber == buttonsSeries) {
        ShowSeriesNotes(dialog, true);
    }
    // The search starts at the top and matches the beginning of a line. It sends the dialog no
    // selection change, so ChooseSeries does not run from here.
    SendDlgItemMessage(dialog, IDC_SERIES_LIST, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(selection));
}

BOOL ChooseSeries(HWND dialog) {
    char line[SERIES_LINE_SIZE];
    SelectedSeriesLine(dialog, line, sizeof line);
    // "Series NNN" is 10 characters long. A shorter line, such as the empty one when nothing is
    // selected, leaves the series and the month lists unchanged.
    if (std::strlen(line) < 10) {
        return TRUE;
    }
    REPORTREQUEST& r = ReportRequest;
    // The digits follow the 7 characters of "Series ".
    std::memcpy(r.seriesDigits, line + 7, 3);
    r.seriesDigits[3] = '\0';
    FillMonthLists(dialog, r.seriesDigits);
    r.seriesNumber =
        static_cast<std::int16_t>((r.seriesDigits[0] - '0') * 100 + (r.seriesDigits[1] - '0') * 10 +
                                  (r.seriesDigits[2] - '0'));
    ShowSeriesNotes(dialog, r.seriesNumber == buttonsSeries);
    InvalidateRect(GetDlgItem(dialog, IDC_SERIES_LIST), nullptr, FALSE);
    return TRUE;
}

// Needs the selection made by InitSeriesCatalogue. The list is hidden but keeps its selected line,
// which RunReport still reads for the title.
void ShowFixedSeries(HWND dialog) {
    char line[FIXED_SERIES_CHARS + 1];
    SelectedSeriesLine(dialog, line, sizeof line);
    char text[FIXED_SERIES_CHARS + 1];
    FixedSeriesText(line, text);
    SetDlgItemText(dialog, IDC_SERIES_NOTE_1, text);
    ShowWindow(GetDlgItem(dialog, IDC_SERIES_NOTE_2), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_SERIES_LIST), SW_HIDE);
}
