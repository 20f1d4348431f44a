#include "dialog/month_lists.h"

#include <cstdio>
#include <set>
#include <string>

#include "platform/dos.h"
#include "resources/report_ids.h"

using namespace platform;

char defaultMonthLabel[MONTH_LABEL_SIZE] = "";

void ComputeDefaultMonthLabel() {
    DosDate today = GetDosDate();
    DefaultMonthLabel(today.year, today.month, defaultMonthLabel);
}

void FillMonthLists(HWND dialog, const char* seriesDigits) {
    SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(dialog, IDC_FIRST_MONTH, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(dialog, IDC_LAST_MONTH, CB_RESETCONTENT, 0, 0);

    // The keys are gathered here first: names that differ only in letter case are the same
    // month, and asking the list box for each key would make the fill quadratic in the months.
    std::set<std::string> keys;
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "s%.3s????.dat", seriesDigits);
    FindData found;
    for (int status = DosFindFirst(pattern, 0, &found); status == DOS_OK;
         status = DosFindNext(&found)) {
        char key[MONTH_KEY_SIZE];
        if (MonthKeyFromFileName(found.name.c_str(), key)) {
            keys.insert(key);
        }
    }
    DosFindClose(&found);

    // Keys are digits, so the set's order is the sorted list box's: each key is added at its end.
    for (const std::string& key : keys) {
        SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(key.c_str()));
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        char label[MONTH_LABEL_SIZE];
        MonthLabelFromKey(key->c_str(), label);
        SendDlgItemMessage(dialog, IDC_FIRST_MONTH, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(label));
        SendDlgItemMessage(dialog, IDC_LAST_MONTH, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(label));
    }
    const LRESULT count = static_cast<LRESULT>(keys.size());
    if (count <= 0) {
        return;
    }

    if (SendDlgItemMessage(dialog, IDC_LAST_MONTH, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(defaultMonthLabel)) == CB_ERR) {
        SendDlgItemMessage(dialog, IDC_LAST_MONTH, CB_SETCURSEL, 0, 0);
    }
    LRESULT last = SendDlgItemMessage(dialog, IDC_LAST_MONTH, CB_GETCURSEL, 0, 0);
    LRESULT first = last + 1 < count ? last + 1 : last;
    SendDlgItemMessage(dialog, IDC_FIRST_MONTH, CB_SETCURSEL, static_cast<WPARAM>(first), 0);
}
