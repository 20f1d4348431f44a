// The sample's start-up, main window and message loop.
#include <cstring>

#include "sample.h"

namespace sample {

using namespace platform;

// Zeroed before WinMain runs, which the dialog test relies on when no main window could be made.
SampleState sampleState;

namespace {

constexpr const char kClassName[] = "SampleMain";

LRESULT SAMPLEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            // The posted code returns as msg.wParam of WM_QUIT and becomes WinMain's result, so
            // exitCode must be set before the window is destroyed.
            PostQuitMessage(sampleState.exitCode);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace
}  // namespace sample

int WinMain(platform::HINSTANCE instance, platform::HINSTANCE prevInstance, const char* cmdLine,
            int showCommand) {
    using namespace platform;
    using namespace sample;
    // Leaving here comes before any class, template or window exists, so there is nothing to undo.
    if (prevInstance) {
        MessageBox(nullptr, "The sample runs already.", kCaption, MB_OK | MB_ICONINFORMATION);
        return kExitRunning;
    }
    sampleState.instance = instance;
    std::strncpy(sampleState.commandLine, cmdLine ? cmdLine : "",
                 sizeof sampleState.commandLine - 1);
    // The template must be registered before CreateDialog asks for "SAMPLE" by name.
    RegisterSampleResources();

    WNDCLASS wc;
    wc.lpfnWndProc = SAMPLEWNDPROC;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    if (!RegisterClass(&wc)) {
        return kExitNoDialog;
    }
    sampleState.mainWindow =
        CreateWindow(kClassName, "Tallimo Sample", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                     CW_USEDEFAULT, 460, 320, nullptr, 0, instance, nullptr);
    // Without a main window the dialog is not tried and stays null, so the one check below covers
    // both failures.
    if (sampleState.mainWindow) {
        sampleState.dialog =
            CreateDialog(instance, "SAMPLE", sampleState.mainWindow, SAMPLEDLGPROC);
    }
    if (!sampleState.dialog) {
        MessageBox(nullptr, "Unable to display dialog", "System Error",
                   MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
        return kExitNoDialog;
    }
    ShowWindow(sampleState.mainWindow, showCommand);

    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // Enter, Escape, Tab and mnemonics are handled here; a message the dialog took must not be
        // dispatched a second time.
        if (!IsDialogMessage(sampleState.dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
