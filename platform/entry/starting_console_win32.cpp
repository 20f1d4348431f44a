/*
 * Attaches to the parent's console and reopens only the output streams that had no handle.
 */
#include "starting_console.h"

#include <cstdio>

#include "platform/win32_api.h"

namespace platform::entry {
namespace {

bool HasStandardHandle(::DWORD which) {
    const ::HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void ReachTheStartingConsole() {
    // Asked before attaching, so the answer is about the handles the program was started with.
    // Without a parent console AttachConsole fails and nothing changes.
    const bool hasOutput = HasStandardHandle(STD_OUTPUT_HANDLE);
    const bool hasErrors = HasStandardHandle(STD_ERROR_HANDLE);
    if ((hasOutput && hasErrors) || !::AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!hasOutput) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!hasErrors) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace platform::entry
