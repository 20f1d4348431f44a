#include "shell/main_window.h"

#include "dialog/report_dialog.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"
#include "store/report_request.h"

using namespace platform;

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return 1;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            WinHelp(window, "tallo.hlp", HELP_QUIT, 0);
            PostQuitMessage(0);
            break;
        case WM_SETFOCUS:
            // The window only holds the report dialog: the focus it is given (after printing,
            // on activation) goes on to the dialog, or no key would reach a control.
            if (ReportDialog && IsWindow(ReportDialog) && IsWindowEnabled(window)) {
                SetFocus(ReportDialog);
                return 0;
            }
            break;
        case WM_SYSCOLORCHANGE:
            Ctl3dColorChange();
            break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

BOOL RegisterMainWindowClass(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MAINWNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, ReportIconName);
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = ReportClassName;
    return RegisterClass(&wc) != 0;
}

HWND CreateMainWindow(HINSTANCE instance) {
    return CreateWindow(ReportClassName, ReportWindowTitle,
                        WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                        0, HWND{}, 0, instance, nullptr);
}

BOOL CreateReportDialog(HWND mainWindow) {
    HWND dialog = CreateDialog(::ProgramInstance, ReportDialogTemplate, mainWindow,
                               MakeProcInstance(FND_REPORTDLGPROC, ::ProgramInstance));
    if (!IsWindow(mainWindow)) {
        // The dialog's start found that the series named on the command line does not exist
        // and ended the program; that was told already.
        ReportDialog = HWND{};
        return FALSE;
    }
    if (!dialog) {
        MessageBox(HWND{}, "Unable to display dialog.\r\nSee Trouble Shooting in README.TXT",
                   "System Error", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
        SetExitStatus(EXIT_STATUS_NO_WINDOW);
        return FALSE;
    }
    ReportDialog = dialog;
    ShowWindow(dialog, SW_SHOWNORMAL);
    return TRUE;
}

void FitMainWindowToDialog(HWND mainWindow, HWND dialog) {
    RECT window, screen, inside;
    GetWindowRect(mainWindow, &window);
    screen.right = GetSystemMetrics(SM_CXSCREEN);
    screen.bottom = GetSystemMetrics(SM_CYSCREEN);
    int width, height;
    if (dialog && IsWindow(dialog)) {
        GetWindowRect(dialog, &inside);
        width = inside.right - inside.left;
        height = inside.bottom - window.top;
    } else {
        // Without the dialog the window shows its caption only, wide enough to read the title.
        width = screen.right / 3;
        height = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER);
    }
    int left = (screen.right - width) / 2;
    int top = (screen.bottom - height) / 2;
    MoveWindow(mainWindow, left, top, width, height, TRUE);
}
