// TALLO.EXE for this release: the counting program is not here yet, so this stand-in says so in
// a message box and ends. It writes nothing: no tallo.ini, no statistics files.
#include "placeholder.h"

#include "platform/win.h"

int WinMain(platform::HINSTANCE /*instance*/, platform::HINSTANCE /*prevInstance*/,
            const char* /*cmdLine*/, int /*showCommand*/) {
    using namespace platform;
    MessageBox(nullptr, tally::kPlaceholderText, tally::kPlaceholderCaption,
               MB_OK | MB_ICONINFORMATION);
    return 0;
}
