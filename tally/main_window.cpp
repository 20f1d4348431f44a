/*
 * Registers and creates the outer window, handles its closing, and fits it around the dialog
 * inside. The class must be registered before the window is created, and the fit comes last
 * because it measures the finished dialog. Closing passes from WM_CLOSE through DestroyWindow to
 * WM_DESTROY, whose quit message ends the message loop.
 */
#include "main_window.h"

#include "resources/tally_ids.h"

using namespace platform;

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return 1;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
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
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, TallyIconName);
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    wc.lpszClassName = TallyClassName;
    return RegisterClass(&wc) != 0;
}

HWND CreateMainWindow(HINSTANCE instance) {
    return CreateWindow(TallyClassName, TallyWindowTitle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, HWND{}, 0, instance, nullptr);
}

void FitMainWindowToDialog(HWND mainWindow, HWND dialog) {
    RECT window, inside;
    GetWindowRect(mainWindow, &window);
    GetWindowRect(dialog, &inside);
    const int width = inside.right - inside.left;
    // Measured from the window's own top, so that the caption above the dialog is included: a
    // window top at 100 and a dialog from 120 to 420 give 320, not 300.
    const int height = inside.bottom - window.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    MoveWindow(mainWindow, left, top, width, height, TRUE);
}
