#include "dialog/month_lists.h"

#include <cstdio>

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

    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "s%.3s????.dat", seriesDigits);
    FindData found;
    for (int status = DosFindFirst(pattern, 0, &found); status == DOS_OK;
         status = DosFindNext(&found)) {
        char key[MONTH_KEY_SIZE];
        if (!MonthKeyFromFileName(found.name.c_str(), key)) {
            continue;
        }
        // Names that differ only in letter case are the same month.
        if (SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_FINDSTRING, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(key)) != LB_ERR) {
            continue;
        }
        SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key));
    }
    DosFindClose(&found);

    LRESULT count = SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_GETCOUNT, 0, 0);
    for (LRESULT i = count - 1; i >= 0; --i) {
        char key[16] = "";
        if (SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >=
            static_cast<LRESULT>(sizeof key)) {
            continue;
        }
        SendDlgItemMessage(dialog, IDC_MONTH_KEYS, LB_GETTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(key));
        char label[MONTH_LABEL_SIZE];
        MonthLabelFromKey(key, label);
        SendDlgItemMessage(dialog, IDC_FIRST_MONTH, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(label));
        SendDlgItemMessage(dialog, IDC_LAST_MONTH, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(label));
    }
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
