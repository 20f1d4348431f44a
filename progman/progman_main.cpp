// The program-group shell, started as "progman.exe": it serves PROGMAN conversations until it
// is closed. A second copy ends at once; the first one answers. Its server window is published
// for the other programs of this desktop, whose broadcasts reach it through the layer.
#include <cstdio>
#include <memory>

#include "desktop_groups.h"
#include "platform/dde.h"
#include "platform/win.h"
#include "progman_server.h"

using namespace platform;

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, const char* /*cmdLine*/,
            int /*showCommand*/) {
    if (prevInstance) {
        return 0;
    }
    const std::unique_ptr<progman::GroupWriter> desktop = progman::DesktopGroups();
    progman::ProgramGroups groups(*desktop);
    const HWND server = progman::CreateProgmanServer(instance, &groups, true);
    if (!server) {
        return 0;
    }
    // A shell that no other program can reach has nothing to do.
    if (!RegisterDdeServer(server, "PROGMAN")) {
        DestroyWindow(server);
        return 1;
    }
    // It shows no window: someone who started it by hand is told what it is and that it ends.
    std::fputs(
        "progman: Tallimo's program-group shell is serving the installer; it ends by itself "
        "after a minute without a conversation.\n",
        stderr);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
