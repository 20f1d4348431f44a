#include "dos_bridge.h"

#ifdef TALLIMO_CORE_HAS_DOS
#include "platform/dos.h"
#endif

namespace platform::core {
namespace {

DosHooks g_hooks;

std::optional<std::string> DefaultToDosPath(const std::string& linuxPath) {
#ifdef TALLIMO_CORE_HAS_DOS
    return ToDosPath(linuxPath);
#else
    (void)linuxPath;
    return std::nullopt;
#endif
}

std::string DefaultCurrentPath() {
#ifdef TALLIMO_CORE_HAS_DOS
    return DosCurrentPath();
#else
    return "C:\\";
#endif
}

}  // namespace

void SetDosHooks(const DosHooks& hooks) {
    g_hooks = hooks;
}

std::optional<std::string> DosPathOf(const std::string& linuxPath) {
    return g_hooks.toDosPath ? g_hooks.toDosPath(linuxPath) : DefaultToDosPath(linuxPath);
}

std::string CurrentDosPath() {
    return g_hooks.currentPath ? g_hooks.currentPath() : DefaultCurrentPath();
}

}  // namespace platform::core
