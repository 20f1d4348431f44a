// SAMPLEDLGPROC: the sample's one dialog.
#include <cstdio>
#include <cstring>

#include "sample.h"

namespace sample {

using namespace platform;

namespace {

const char* const kMonths[] = {"January", "February", "March"};

void SetStatus(HWND dialog, const char* text) {
    SetDlgItemText(dialog, IDC_STATUS, text);
}

void InitSampleDialog(HWND dialog) {
    // CheckRadioButton clears every button in the id range but the last one named, so the ids of a
    // group must stay consecutive and the two groups must not overlap.
    CheckRadioButton(dialog, IDC_DAILY, IDC_WEEKLY, IDC_DAILY);
    CheckRadioButton(dialog, IDC_TEXT, IDC_TABLE, IDC_TEXT);
    for (const char* month : kMonths) {
        SendDlgItemMessage(dialog, IDC_MONTH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(month));
    }
    // The first month can be selected only after the list is filled; an empty list has no entry 0.
    SendDlgItemMessage(dialog, IDC_MONTH, CB_SETCURSEL, 0, 0);
    // Keeps typed names within the buffer that OnSampleOk reads them into, kNameLimit characters
    // and the terminator.
    SendDlgItemMessage(dialog, IDC_NAME, EM_LIMITTEXT, kNameLimit, 0);
    char status[100];
    if (sampleState.commandLine[0] != '\0') {
        std::snprintf(status, sizeof status, "Ready: %s", sampleState.commandLine);
    } else {
        std::snprintf(status, sizeof status, "Ready");
    }
    SetStatus(dialog, status);
}

// OK: a name must be typed; then the choices are shown on the status line.
void OnSampleOk(HWND dialog) {
    char name[kNameLimit + 1];
    GetDlgItemText(dialog, IDC_NAME, name, sizeof name);
    if (name[0] == '\0') {
        MessageBox(dialog, "Please type a name.", kCaption, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, IDC_NAME));
        return;
    }
    // Stays empty when no month is selected, and the status then ends after the last comma.
    char month[20] = "";
    LRESULT index = SendDlgItemMessage(dialog, IDC_MONTH, CB_GETCURSEL, 0, 0);
    if (index != CB_ERR) {
        // CB_GETLBTEXT is given no buffer size, so `month` must hold the longest entry of kMonths:
        // "February" needs 9 of its 20 bytes.
        SendDlgItemMessage(dialog, IDC_MONTH, CB_GETLBTEXT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(month));
    }
    char status[100];
    std::snprintf(status, sizeof status, "Hello, %s: %s, %s, %s", name,
                  IsDlgButtonChecked(dialog, IDC_WEEKLY) ? "weekly" : "daily",
                  IsDlgButtonChecked(dialog, IDC_TABLE) ? "table" : "text", month);
    SetStatus(dialog, status);
}

void OnSampleCancel(HWND dialog) {
    if (MessageBox(dialog, "Quit the sample?", kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // Set before DestroyWindow, which sends WM_DESTROY before it returns, so that code run by
        // the closing already finds kExitQuit.
        sampleState.exitCode = kExitQuit;
        DestroyWindow(sampleState.mainWindow);
    }
}

void OnSampleAsk(HWND dialog) {
    // MB_DEFBUTTON2 makes No the default, so Enter alone starts no timer. Cancel matches neither
    // branch below and leaves the status line as it was.
    int answer = MessageBox(dialog, "Start the timer?", kCaption,
                            MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer == IDYES) {
        // With no callback given, the ticks arrive as WM_TIMER messages at SAMPLEDLGPROC.
        // Answering Yes while the timer runs replaces it, since the window and id are the same,
        // and the count starts again from 0.
        if (SetTimer(dialog, kTickTimer, kTickMs, nullptr) == 0) {
            MessageBox(dialog, "No timer left.", kCaption, MB_OK | MB_ICONSTOP);
            return;
        }
        sampleState.ticks = 0;
        SetStatus(dialog, "Timer started");
    } else if (answer == IDNO) {
        SetStatus(dialog, "No timer");
    }
}

void OnSampleTimer(HWND dialog) {
    ++sampleState.ticks;
    char status[32];
    std::snprintf(status, sizeof status, "Tick %d", sampleState.ticks);
    SetStatus(dialog, status);
    // With kTicks at 3, the first two ticks show "Tick 1" and "Tick 2"; the third stops the timer
    // and its "Tick 3" is replaced at once by "Timer done".
    if (sampleState.ticks >= kTicks) {
        KillTimer(dialog, kTickTimer);
        SetStatus(dialog, "Timer done");
    }
}

// Copy: the status line's text goes to the clipboard.
void OnSampleCopy(HWND dialog) {
    char status[100];
    int length = GetDlgItemText(dialog, IDC_STATUS, status, sizeof status);
    // The returned length leaves out the terminator, which CF_TEXT needs: "Tick 1" gives 6 and
    // takes a block of 7 bytes. An empty status line still copies its terminator.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(length + 1));
    char* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (text == nullptr) {
        // Either step may have failed; only a block that was allocated but not locked is there to
        // free.
        if (block) {
            GlobalFree(block);
        }
        MessageBox(dialog, "Not enough memory to copy.", kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::memcpy(text, status, static_cast<std::size_t>(length) + 1);
    // The block must be unlocked before it is handed to the clipboard. Until then it belongs to
    // this function, which frees it if the clipboard cannot be opened; once SetClipboardData
    // accepts it, it is the system's and must not be freed here.
    GlobalUnlock(block);
    if (!OpenClipboard(dialog)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// Info: what the system tells the program about itself.
void OnSampleInfo(HWND dialog) {
    DWORD version = GetVersion();
    DosDate date = GetDosDate();
    DosTime time = GetDosTime();
    char status[100];
    // The low word of the version holds the major number in its low byte and the minor in its high
    // byte: 0x0A03 shows as "Windows 3.10".
    std::snprintf(status, sizeof status,
                  "Windows %u.%02u, 3-D %04X %s, %04d-%02d-%02d %02d:%02d:%02d",
                  LOBYTE(LOWORD(version)), HIBYTE(LOWORD(version)), Ctl3dGetVer(),
                  Ctl3dRegister(sampleState.instance) ? "on" : "off", date.year, date.month,
                  date.day, time.hour, time.minute, time.second);
    SetStatus(dialog, status);
}

}  // namespace

// Hands each message to its handler. TRUE means the message was dealt with, and FALSE leaves it to
// the dialog's default handling, so a new control needs its own case here. WM_TIMER is taken
// without a look at its id, which holds as long as kTickTimer is the dialog's one timer.
BOOL SAMPLEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            InitSampleDialog(dialog);
            return TRUE;
        case WM_TIMER:
            OnSampleTimer(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    OnSampleOk(dialog);
                    return TRUE;
                // Escape arrives as IDCANCEL too, so it asks the same question as the Cancel
                // button.
                case IDCANCEL:
                    OnSampleCancel(dialog);
                    return TRUE;
                case IDC_ASK:
                    OnSampleAsk(dialog);
                    return TRUE;
                case IDC_COPY:
                    OnSampleCopy(dialog);
                    return TRUE;
                case IDC_HELP:
                    WinHelp(dialog, "sample.hlp", HELP_CONTEXT, 12);
                    return TRUE;
                case IDC_NOTES:
                    WinExec("notepad.exe notes.txt", SW_SHOWNORMAL);
                    return TRUE;
                case IDC_INFO:
                    OnSampleInfo(dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace sample
