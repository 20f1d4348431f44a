/*
 * Lets the user pick the series to count for, and open the editor for a new or existing one.
 * Opening the dialog reads the settings into Choice and fills the list from the definition files;
 * after an edit or a change of the check box the list is filled afresh. The list lines themselves
 * carry the series number, so SelectedSeries reads it back from the text. Use checks the
 * definition, writes the settings if needed, and only then changes Tally and closes the dialog.
 */
#include "series_dialog.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/dos.h"
#include "resources/tally_ids.h"
#include "series_editor.h"
#include "series_in_use.h"
#include "store/settings_file.h"
#include "tally_state.h"

using namespace platform;

namespace {

// The dialog's record: tallo.ini as it was found when the dialog opened.
struct SERIESCHOICE {
    TalloSettings settings;
};
SERIESCHOICE Choice;

constexpr char DefaultSeriesLine[] = "Series 000:  Default Series";

// Padded to three digits like the list lines, so that 7 gives "Series 007" and cannot match the
// line of series 70. For -1 it gives "Series -01", which matches no series line.
std::string SeriesPrefix(int series) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "Series %03d", series);
    return prefix;
}

// The number in a list line: the three digits after "Series "; -1 when nothing is selected.
int SelectedSeries(HWND dialog) {
    const LRESULT index = SendDlgItemMessage(dialog, IDC_SERIES_LIST, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) {
        return -1;
    }
    char line[64] = "";
    const LRESULT length =
        SendDlgItemMessage(dialog, IDC_SERIES_LIST, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // A usable line has at least the ten characters of "Series 001" and must leave room in the
    // buffer for the ending null, so 63 is the longest accepted.
    if (length < 10 || length >= static_cast<LRESULT>(sizeof line)) {
        return -1;
    }
    SendDlgItemMessage(dialog, IDC_SERIES_LIST, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(line));
    int series = 0;
    for (int i = 7; i < 10; ++i) {
        if (line[i] < '0' || line[i] > '9') {
            return -1;
        }
        series = series * 10 + (line[i] - '0');
    }
    return series;
}

// Only a number above 0 can be edited: the default series is 0, and 0 passed to RunSeriesEditor
// would mean a new series.
void EnableEdit(HWND dialog) {
    const int series = SelectedSeries(dialog);
    EnableWindow(GetDlgItem(dialog, IDC_EDIT_SERIES), series > 0 ? TRUE : FALSE);
}

// Every series with a definition file, and the default series unless the check box leaves it
// out while a series of a file is in use; `select` is selected (else the first line).
void FillSeriesList(HWND dialog, int select) {
    SendDlgItemMessage(dialog, IDC_SERIES_LIST, LB_RESETCONTENT, 0, 0);
    bool inUseListed = false;
    for (int series : ListSeriesFiles()) {
        SeriesDefinition definition;
        // A file that cannot be read gets no line, and so does not count as the series in use
        // being listed either.
        if (!ReadSeriesFile(series, &definition)) {
            continue;
        }
        const std::string line = SeriesLine(series, definition.name);
        SendDlgItemMessage(dialog, IDC_SERIES_LIST, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(line.c_str()));
        inUseListed = inUseListed || series == Tally.seriesNumber;
    }
    const bool hideDefault = IsDlgButtonChecked(dialog, IDC_HIDE_DEFAULT) && inUseListed;
    if (!hideDefault) {
        SendDlgItemMessage(dialog, IDC_SERIES_LIST, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(DefaultSeriesLine));
    }
    // The search starts at the top because of the -1 and compares only the beginning of each line,
    // so the name after the number does not matter.
    const std::string prefix = SeriesPrefix(select);
    if (SendDlgItemMessage(dialog, IDC_SERIES_LIST, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(prefix.c_str())) == LB_ERR) {
        SendDlgItemMessage(dialog, IDC_SERIES_LIST, LB_SETCURSEL, 0, 0);
    }
    EnableEdit(dialog);
}

void InitSeriesDialog(HWND dialog) {
    ReadSettingsFile(&Choice.settings);
    CheckDlgButton(dialog, IDC_HIDE_DEFAULT, Choice.settings.defaultHidden == 1 ? 1 : 0);
    FillSeriesList(dialog, Tally.seriesNumber);
}

void EditSeries(HWND dialog, int series) {
    const int written = RunSeriesEditor(dialog, series);
    // SelectedSeries runs before FillSeriesList empties the list, so a cancelled edit keeps the
    // old selection.
    FillSeriesList(dialog, written > 0 ? written : SelectedSeries(dialog));
}

// Use: the selected series becomes the one in use. tallo.ini is written when it was missing or
// one of its two words changes; the other bytes stay as they are.
void UseSelectedSeries(HWND dialog) {
    const int series = SelectedSeries(dialog);
    if (series < 0) {
        MessageBeep(0);
        return;
    }
    SeriesDefinition definition;
    // Read before anything is written, so that tallo.ini is not made to name a series whose
    // definition cannot be read.
    if (!ReadSeriesFile(series, &definition)) {
        const std::string text =
            SeriesFileName(series) + " cannot be read, so its series cannot be used.";
        MessageBox(dialog, text.c_str(), TallyWindowTitle, MB_OK | MB_ICONEXCLAMATION);
        FillSeriesList(dialog, Tally.seriesNumber);
        return;
    }
    const bool hide = IsDlgButtonChecked(dialog, IDC_HIDE_DEFAULT) != 0;
    std::optional<int> hiddenWord;
    // The word stays empty unless the check box differs from what was found. Any stored value but
    // 1 counts as unchecked, and is left as it is while the box stays clear.
    if (hide != (Choice.settings.defaultHidden == 1)) {
        hiddenWord = hide ? 1 : 0;
    }
    if (!Choice.settings.found || Choice.settings.currentSeries != series || hiddenWord) {
        const int error = WriteSettingsFile(series, hiddenWord);
        if (error != DOS_OK) {
            const std::string text = std::string("The choice could not be saved in ") +
                                     kSettingsFileName + ".  " + DosErrorText(error) +
                                     "\r\n\nThe series in use has not changed.";
            MessageBox(dialog, text.c_str(), TallyWindowTitle, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    // Comes after the write, so a failed save leaves Tally on the old series, as the message says.
    UseSeries(series);
    EndDialog(dialog, IDOK);
}

}  // namespace

BOOL SERIESDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitSeriesDialog(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    UseSelectedSeries(dialog);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                case IDC_NEW_SERIES:
                    EditSeries(dialog, 0);
                    return TRUE;
                case IDC_EDIT_SERIES:
                    EditSeries(dialog, SelectedSeries(dialog));
                    return TRUE;
                case IDC_HIDE_DEFAULT:
                    // If the selected default series has just been left out, no line matches 0 and
                    // the first line is selected instead.
                    FillSeriesList(dialog, SelectedSeries(dialog));
                    return TRUE;
                case IDC_SERIES_LIST:
                    // The control's identifier is in wParam and its notification code in the high
                    // word of lParam, as in 16-bit Windows.
                    if (HIWORD(lParam) == LBN_DBLCLK) {
                        UseSelectedSeries(dialog);
                    } else if (HIWORD(lParam) == LBN_SELCHANGE) {
                        EnableEdit(dialog);
                    }
                    return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

BOOL RunSeriesDialog(HWND owner) {
    const int result = DialogBox(Tally.instance, SeriesDialogTemplate, owner,
                                 MakeProcInstance(SERIESDLGPROC, Tally.instance));
    if (result == -1) {
        MessageBox(owner, "Unable to display dialog.\r\nSee Trouble Shooting in README.TXT",
                   "System Error", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
    }
    return result == IDOK ? TRUE : FALSE;
}
