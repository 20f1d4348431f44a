/*
 * Reads the help file before making any window, then pumps messages for a single help window,
 * which gets first look at each one before it is translated and dispatched.
 */
#include "help_program.h"

#include <cstdio>
#include <optional>

#include "dos/host_win32.h"
#include "help_window.h"

namespace platform::win32 {

int RunHelpProgram(const std::string& path) {
    const std::optional<std::string> html = ReadHelpFile(path);
    if (!html) {
        const std::string text = "Cannot open the help file " + path + ".";
        ::MessageBoxW(nullptr, dos::Wide(text).c_str(),
                      dos::Wide(desktop::HelpWindowTitle(path)).c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    HelpWindow help;
    if (!help.Show(path, *html, "")) {
        std::fprintf(stderr, "no desktop to open the help window on\n");
        return 1;
    }
    ::MSG message;
    // IsOpen is asked first: closing the window posts no WM_QUIT, so GetMessageW could wait for
    // ever once the window is gone.
    while (help.IsOpen() && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (help.PreTranslate(message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace platform::win32
