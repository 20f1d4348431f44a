/*
 * Keeps a print job cancellable: a modeless dialog offers Cancel, and the abort procedure, which
 * Windows calls while it prints, passes waiting messages to it. Cancelling or closing the dialog
 * sets PrintCancelled, and the abort procedure then answers FALSE. EndPrinting releases what the
 * job held.
 */
#include "output/print_progress.h"

#include "output/report_files.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"

using namespace platform;

BOOL PrintCancelled = FALSE;

BOOL ShowPrintProgress(HWND owner) {
    PrintProgressDialog =
        CreateDialog(::ProgramInstance, PrintProgressTemplate, owner, FND_ABORTDLGPROC);
    if (!PrintProgressDialog) {
        MessageBox(HWND{}, "Unable to display dialog", "System Error",
                   MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
        return FALSE;
    }
    ShowWindow(PrintProgressDialog, SW_SHOWNORMAL);
    return TRUE;
}

BOOL FND_ABORTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetFocus(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_PRINT_CANCEL:
                    PrintCancelled = TRUE;
                    DestroyWindow(dialog);
                    return TRUE;
            }
            return FALSE;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                DestroyWindow(dialog);
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            // The DestroyWindow in EndPrinting comes through here too, so PrintCancelled must be
            // read before that call. Clearing the handle prevents a second destroy.
            PrintCancelled = TRUE;
            PrintProgressDialog = HWND{};
            return TRUE;
    }
    return FALSE;
}

BOOL FNABORTPROC(HDC, int) {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        // Tested for every message, since the one just handled may have destroyed the dialog.
        if (!PrintProgressDialog || !IsDialogMessage(PrintProgressDialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return PrintCancelled ? FALSE : TRUE;
}

void EndPrinting(HWND mainWindow, ABORTPROC abortProc, HDC dc) {
    CloseStreamSlot(&ReportStream);
    // Enabled before the dialog goes, because a disabled window cannot take the focus.
    EnableWindow(mainWindow, TRUE);
    SetFocus(mainWindow);
    if (PrintProgressDialog && IsWindow(PrintProgressDialog)) {
        DestroyWindow(PrintProgressDialog);
    }
    FreeProcInstance(abortProc);
    DeleteDC(dc);
}
