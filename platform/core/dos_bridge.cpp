/*
 * Answers path queries through function pointers in g_hooks, falling back to the DOS services
 * separately for each pointer that is null.
 */
#include "dos_bridge.h"

#include "platform/dos.h"

namespace platform::core {
namespace {

DosHooks g_hooks;

std::optional<std::string> DefaultToDosPath(const std::string& hostPath) {
    return ToDosPath(hostPath);
}

std::string DefaultCurrentPath() {
    return DosCurrentPath();
}

}  // namespace

void SetDosHooks(const DosHooks& hooks) {
    // Both members are replaced together, so an earlier hook does not survive a null one.
    g_hooks = hooks;
}

std::optional<std::string> DosPathOf(const std::string& hostPath) {
    return g_hooks.toDosPath ? g_hooks.toDosPath(hostPath) : DefaultToDosPath(hostPath);
}

std::string CurrentDosPath() {
    return g_hooks.currentPath ? g_hooks.currentPath() : DefaultCurrentPath();
}

}  // namespace platform::core
