/*
 * Runs the dialog that defines one series: its number, its name and its button captions.
 * RunSeriesEditor sets the shared record Editor before the dialog starts; InitSeriesEditor fills
 * the fields from it, and SaveSeries checks them and writes the file. A failed check leaves the
 * dialog open with the focus on the field concerned. Only a completed save sets Editor.written,
 * which is what the caller gets back once the dialog has closed.
 */
#include "series_editor.h"

#include <cstdio>
#include <string>

#include "count_keys.h"
#include "platform/dos.h"
#include "resources/tally_ids.h"
#include "store/series_file.h"
#include "tally_state.h"

using namespace platform;

namespace {

// The dialog's record: which series it is for, and what it wrote.
struct SERIESEDIT {
    int series = 0;  // 0: a new series
    int written = 0;
};
SERIESEDIT Editor;

constexpr int NUMBER_LIMIT = 3;

std::string Digits(int series) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", series);
    return digits;
}

void Warn(HWND dialog, const std::string& text, int focusId) {
    MessageBox(dialog, text.c_str(), TallyWindowTitle, MB_OK | MB_ICONEXCLAMATION);
    // Set after the message box has closed, since the box takes the focus while it is open.
    SetFocus(GetDlgItem(dialog, focusId));
}

// Steps past each used number that equals the candidate: with 1, 2 and 4 in ascending order it
// goes to 3 and stays there. 0 means that no number is left up to the limit.
int FirstFreeSeries() {
    const std::vector<int> used = ListSeriesFiles();
    int series = 1;
    for (int number : used) {
        if (number == series) {
            ++series;
        }
    }
    return series <= kLargestSeries ? series : 0;
}

// An edit's whole text, however long the program made it.
std::string ItemText(HWND dialog, int id) {
    HWND edit = GetDlgItem(dialog, id);
    // One extra character makes room for the ending null that GetWindowText writes; resizing to
    // the returned length then drops it.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowText(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL InitSeriesEditor(HWND dialog) {
    // These limits hold back typing only; text set by the program may be longer, which is why
    // SaveSeries measures the name and captions again.
    SendDlgItemMessage(dialog, IDC_SERIES_NUMBER, EM_LIMITTEXT, NUMBER_LIMIT, 0);
    SendDlgItemMessage(dialog, IDC_SERIES_NAME, EM_LIMITTEXT, kSeriesNameLimit, 0);
    for (int i = 0; i < kCaptionCount; ++i) {
        SendDlgItemMessage(dialog, IDC_CAPTION_FIRST + i, EM_LIMITTEXT, kCaptionLimit, 0);
    }
    if (Editor.series == 0) {
        const int free = FirstFreeSeries();
        SetDlgItemText(dialog, IDC_SERIES_NUMBER, free > 0 ? std::to_string(free).c_str() : "");
        return TRUE;
    }
    SeriesDefinition definition;
    if (!ReadSeriesFile(Editor.series, &definition)) {
        const std::string text = SeriesFileName(Editor.series) + " cannot be read.";
        MessageBox(dialog, text.c_str(), TallyWindowTitle, MB_OK | MB_ICONEXCLAMATION);
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    SetDlgItemText(dialog, IDC_SERIES_NUMBER, Digits(Editor.series).c_str());
    // The number names the file, so an existing series keeps it.
    EnableWindow(GetDlgItem(dialog, IDC_SERIES_NUMBER), FALSE);
    SetDlgItemText(dialog, IDC_SERIES_NAME, definition.name.c_str());
    for (int i = 0; i < kCaptionCount; ++i) {
        SetDlgItemText(dialog, IDC_CAPTION_FIRST + i,
                       definition.captions[static_cast<std::size_t>(i)].c_str());
    }
    SetFocus(GetDlgItem(dialog, IDC_SERIES_NAME));
    // FALSE tells the dialog manager that the focus has been set here; TRUE would let it choose
    // the first field.
    return FALSE;
}

// The number typed for a new series: 1 to 999 in digits, else 0.
int TypedNumber(HWND dialog) {
    const std::string text = ItemText(dialog, IDC_SERIES_NUMBER);
    // At most three digits, so the sum below cannot pass 999. "007" gives 7, while "0" gives 0 and
    // is refused like a wrong entry.
    if (text.empty() || text.size() > NUMBER_LIMIT) {
        return 0;
    }
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    return number <= kLargestSeries ? number : 0;
}

// OK: the checks, in the order of the dialog's fields, then the file.
void SaveSeries(HWND dialog) {
    const int series = Editor.series != 0 ? Editor.series : TypedNumber(dialog);
    if (series == 0) {
        Warn(dialog, "Please enter a series number from 1 to 999.", IDC_SERIES_NUMBER);
        return;
    }
    SeriesDefinition definition;
    definition.name = ItemText(dialog, IDC_SERIES_NAME);
    // True for an empty name as well as for one of spaces only.
    if (definition.name.find_first_not_of(' ') == std::string::npos) {
        Warn(dialog, "Please enter a name for the series.", IDC_SERIES_NAME);
        return;
    }
    if (definition.name.size() > kSeriesNameLimit) {
        Warn(dialog, "The series name can have at most 38 characters.", IDC_SERIES_NAME);
        return;
    }
    for (int i = 0; i < kCaptionCount; ++i) {
        std::string caption = ItemText(dialog, IDC_CAPTION_FIRST + i);
        if (caption.size() > kCaptionLimit) {
            Warn(dialog,
                 std::string("The caption of button ") + CategoryKeyName(i) +
                     " can have at most 16 characters.",
                 IDC_CAPTION_FIRST + i);
            return;
        }
        // The count reaches up to the last filled caption, blanks before it included: with only
        // buttons 1 and 4 filled it is 4.
        if (!caption.empty()) {
            definition.categoryCount = i + 1;
        }
        definition.captions[static_cast<std::size_t>(i)] = std::move(caption);
    }
    if (definition.categoryCount == 0) {
        Warn(dialog, "Please enter a caption for at least one button.", IDC_CAPTION_FIRST);
        return;
    }

    bool existed = false;
    // The third argument is true for a new series, which is not meant to replace a file already
    // there; that case comes back through existed and not as an error.
    const int error = WriteSeriesFile(series, definition, Editor.series == 0, &existed);
    if (error != DOS_OK) {
        Warn(dialog,
             "Series " + Digits(series) + " could not be saved in " + SeriesFileName(series) +
                 ".  " + DosErrorText(error),
             IDOK);
        return;
    }
    if (Editor.series == 0 && existed) {
        Warn(dialog,
             "Series " + Digits(series) +
                 " exists already.  Please choose another number, or edit that series.",
             IDC_SERIES_NUMBER);
        return;
    }
    Editor.written = series;
    EndDialog(dialog, IDOK);
}

}  // namespace

BOOL SERIESDEFDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return InitSeriesEditor(dialog);
        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    SaveSeries(dialog);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

int RunSeriesEditor(HWND owner, int series) {
    Editor.series = series;
    // Cleared first so that a cancelled or failed dialog returns 0 and not the number from an
    // earlier run.
    Editor.written = 0;
    const int result = DialogBox(Tally.instance, SeriesEditorTemplate, owner,
                                 MakeProcInstance(SERIESDEFDLGPROC, Tally.instance));
    if (result == -1) {
        MessageBox(owner, "Unable to display dialog.\r\nSee Trouble Shooting in README.TXT",
                   "System Error", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
    }
    return Editor.written;
}
