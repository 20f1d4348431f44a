#include "count_dialog.h"

#include <string>

#include "chart_window.h"
#include "count_keys.h"
#include "platform/dos.h"
#include "resources/tally_ids.h"
#include "series_dialog.h"
#include "series_in_use.h"
#include "tally_state.h"

using namespace platform;

namespace {

// How often the window looks at the date and at the month on the disk. A press always counts for
// the day it happens on; the timer shows a new day, and what other copies (a second window,
// tallimo count) have counted, when nobody presses.
constexpr UINT DAY_TIMER = 1;
constexpr UINT DAY_TIMER_MS = 15000;

// The previous key state bit of WM_KEYDOWN: set for the repeats of a key held down.
constexpr LPARAM KEY_WAS_DOWN = 0x40000000;

const char* const DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
const char* const MonthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};

bool SameDay(const DosDate& a, const DosDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::string DateText(const DosDate& date) {
    std::string text = "Today:  ";
    if (date.dayOfWeek >= 0 && date.dayOfWeek < 7) {
        text += std::string(DayNames[date.dayOfWeek]) + ", ";
    }
    if (date.month >= 1 && date.month <= 12) {
        text += MonthNames[date.month - 1];
    }
    return text + " " + std::to_string(date.day) + ", " + std::to_string(date.year);
}

// A button shows its key, underlined, then its caption; the caption's own ampersands are shown
// as they are.
std::string ButtonText(int category) {
    std::string text = std::string("&") + CategoryKeyName(category) + "  ";
    for (char c : Tally.series.captions[static_cast<std::size_t>(category)]) {
        text += c;
        if (c == '&') {
            text += '&';
        }
    }
    return text;
}

// How a message names a category: by its caption, or by its key when it has none.
std::string CategoryName(int category) {
    const std::string& caption = Tally.series.captions[static_cast<std::size_t>(category)];
    return caption.empty() ? std::string("button ") + CategoryKeyName(category) : caption;
}

void SetStatus(HWND dialog, const std::string& text) {
    SetDlgItemText(dialog, IDC_STATUS, text.c_str());
}

// Today's count of every category of the series, as Tally.month holds them; only a figure that
// changed is set again.
void ShowCounts(HWND dialog) {
    const int day = Tally.today.day;
    for (int category = 0; category < Tally.series.categoryCount; ++category) {
        const std::int32_t count =
            day >= 1 && day <= kMonthFileDays ? Tally.month.count[day - 1][category] : 0;
        const std::string text = std::to_string(count);
        char shown[16] = {};
        GetDlgItemText(dialog, IDC_COUNT_FIRST + category, shown, sizeof shown);
        if (text != shown) {
            SetDlgItemText(dialog, IDC_COUNT_FIRST + category, text.c_str());
        }
    }
}

// A disabled button keeps no focus: the keyboard goes back to the first category button (to
// Series... for a series without categories).
void ForgetLastCount(HWND dialog) {
    Tally.lastCount.ready = false;
    HWND undo = GetDlgItem(dialog, IDC_UNDO);
    if (GetFocus() == undo) {
        const int next = Tally.series.categoryCount > 0 ? IDC_CATEGORY_FIRST : IDC_CHOOSE_SERIES;
        SetFocus(GetDlgItem(dialog, next));
    }
    EnableWindow(undo, FALSE);
}

// Today's date and counts. A month that has no file yet gets one now, so that the report
// program finds the month counted from its first day on.
void ShowDay(HWND dialog) {
    Tally.today = GetDosDate();
    Tally.monthFile = MonthFileName(Tally.seriesNumber, Tally.today.month, Tally.today.year);
    SetDlgItemText(dialog, IDC_TODAY, DateText(Tally.today).c_str());
    Tally.month = MonthCounts{};
    const int error = CreateMonthFile(Tally.monthFile, &Tally.month);
    if (error != DOS_OK) {
        SetStatus(dialog, Tally.monthFile + " cannot be made: " + DosErrorText(error));
    }
    ShowCounts(dialog);
}

// The captions of the series in use and its counts of today.
void ShowSeries(HWND dialog) {
    const std::string title = SeriesLine(Tally.seriesNumber, Tally.series.name);
    SetDlgItemText(dialog, IDC_SERIES_TITLE, title.c_str());
    for (int category = 0; category < kCaptionCount; ++category) {
        const bool used = category < Tally.series.categoryCount;
        HWND button = GetDlgItem(dialog, IDC_CATEGORY_FIRST + category);
        if (used) {
            SetWindowText(button, ButtonText(category).c_str());
        }
        ShowWindow(button, used ? SW_SHOW : SW_HIDE);
        ShowWindow(GetDlgItem(dialog, IDC_COUNT_FIRST + category), used ? SW_SHOW : SW_HIDE);
    }
    if (Tally.lastCount.ready && Tally.lastCount.series != Tally.seriesNumber) {
        ForgetLastCount(dialog);
    }
    ShowDay(dialog);
}

// A count for yesterday is no longer Undo's: the new day starts without one.
void FollowTheDate(HWND dialog) {
    if (SameDay(GetDosDate(), Tally.today)) {
        return;
    }
    ForgetLastCount(dialog);
    SetStatus(dialog, "");
    ShowDay(dialog);
}

// The timer's look: a new day, or else the month as it now stands on the disk, with what other
// copies counted (a file that cannot be read keeps what is shown).
void FollowTheDateAndTheDisk(HWND dialog) {
    if (!SameDay(GetDosDate(), Tally.today)) {
        FollowTheDate(dialog);
        return;
    }
    MonthCounts month;
    if (ReadMonthFile(Tally.monthFile, &month) == DOS_OK) {
        Tally.month = month;
        ShowCounts(dialog);
    }
}

void TellNotSaved(HWND dialog, int error, const std::string& what) {
    const std::string text = "The count could not be saved in " + Tally.monthFile + ".  " +
                             DosErrorText(error) + "\r\n\n" + what;
    MessageBox(dialog, text.c_str(), TallyWindowTitle, MB_OK | MB_ICONEXCLAMATION);
}

void CountCategory(HWND dialog, int category) {
    if (category < 0 || category >= Tally.series.categoryCount) {
        MessageBeep(0);
        return;
    }
    FollowTheDate(dialog);
    bool changed = false;
    const int error =
        AddToCount(Tally.monthFile, Tally.today.day, category, 1, &Tally.month, &changed);
    if (error != DOS_OK) {
        TellNotSaved(dialog, error,
                     "This press of \"" + CategoryName(category) +
                         "\" was not counted.  Please press it again once the cause is mended.");
        return;
    }
    ShowCounts(dialog);
    if (!changed) {
        SetStatus(dialog, "The count of " + CategoryName(category) + " cannot grow any further.");
        return;
    }
    Tally.lastCount = {true, Tally.seriesNumber, Tally.today.day, category, Tally.monthFile};
    EnableWindow(GetDlgItem(dialog, IDC_UNDO), TRUE);
    SetStatus(dialog, "Counted: " + CategoryName(category));
}

void UndoLastCount(HWND dialog) {
    FollowTheDate(dialog);
    if (!Tally.lastCount.ready) {
        MessageBeep(0);
        return;
    }
    const LASTCOUNT last = Tally.lastCount;
    bool changed = false;
    const int error =
        AddToCount(last.monthFile, last.day, last.category, -1, &Tally.month, &changed);
    if (error != DOS_OK) {
        TellNotSaved(dialog, error,
                     "The last count of \"" + CategoryName(last.category) +
                         "\" was not taken back.  Please press Undo again once the cause is "
                         "mended.");
        return;
    }
    ForgetLastCount(dialog);
    ShowCounts(dialog);
    SetStatus(dialog,
              changed ? "Undone: one count of " + CategoryName(last.category)
                      : "Nothing to undo: the count of " + CategoryName(last.category) + " is 0.");
}

void ChooseSeries(HWND dialog) {
    const int before = Tally.seriesNumber;
    RunSeriesDialog(dialog);
    // The series in use may be another one now, or have new captions.
    UseSeries(Tally.seriesNumber);
    // What the status line told (a count, an undo) was of the old series' buttons.
    if (Tally.seriesNumber != before) {
        SetStatus(dialog, "");
    }
    ShowSeries(dialog);
}

BOOL InitCountDialog(HWND dialog) {
    Tally.countDialog = dialog;
    ForgetLastCount(dialog);
    LoadSeriesInUse();
    ShowSeries(dialog);
    // Without the timer a new day still shows with the first press.
    SetTimer(dialog, DAY_TIMER, DAY_TIMER_MS, nullptr);
    return TRUE;
}

bool InCountingWindow(HWND hwnd) {
    for (HWND window = hwnd; window; window = GetParent(window)) {
        if (window == Tally.mainWindow) {
            return true;
        }
    }
    return false;
}

}  // namespace

BOOL TALLYDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return InitCountDialog(dialog);
        case WM_TIMER:
            if (wParam == DAY_TIMER) {
                FollowTheDateAndTheDisk(dialog);
            }
            return TRUE;
        case WM_COMMAND:
            if (HIWORD(lParam) != BN_CLICKED) {
                return FALSE;
            }
            if (wParam >= IDC_CATEGORY_FIRST && wParam < IDC_CATEGORY_FIRST + kCaptionCount) {
                CountCategory(dialog, wParam - IDC_CATEGORY_FIRST);
                return TRUE;
            }
            switch (wParam) {
                case IDC_UNDO:
                    UndoLastCount(dialog);
                    return TRUE;
                case IDC_CHOOSE_SERIES:
                    ChooseSeries(dialog);
                    return TRUE;
                case IDC_CHART:
                    OpenChartWindow(dialog);
                    return TRUE;
                case IDC_EXIT:
                    DestroyWindow(Tally.mainWindow);
                    return TRUE;
                default:  // IDOK and IDCANCEL of Enter and Escape: the window stays
                    return TRUE;
            }
        case WM_DESTROY:
            KillTimer(dialog, DAY_TIMER);
            Tally.countDialog = HWND{};
            return FALSE;
    }
    return FALSE;
}

BOOL CreateCountDialog(HWND mainWindow) {
    HWND dialog = CreateDialog(Tally.instance, CountDialogTemplate, mainWindow,
                               MakeProcInstance(TALLYDLGPROC, Tally.instance));
    if (!dialog) {
        MessageBox(HWND{}, "Unable to display dialog.\r\nSee Trouble Shooting in README.TXT",
                   "System Error", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
        return FALSE;
    }
    ShowWindow(dialog, SW_SHOWNORMAL);
    return TRUE;
}

BOOL CountingKey(const MSG* msg) {
    if (msg->message != WM_KEYDOWN || !Tally.countDialog || !InCountingWindow(msg->hwnd) ||
        !IsWindowEnabled(Tally.mainWindow)) {
        return FALSE;
    }
    const bool repeat = (msg->lParam & KEY_WAS_DOWN) != 0;
    const int category = CategoryOfKey(msg->wParam);
    if (category >= 0) {
        if (!repeat) {
            CountCategory(Tally.countDialog, category);
        }
        return TRUE;
    }
    if (msg->wParam == VK_BACK) {
        if (!repeat) {
            UndoLastCount(Tally.countDialog);
        }
        return TRUE;
    }
    return FALSE;
}
