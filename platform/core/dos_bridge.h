// The two things core needs of the DOS services: the DOS form of a host path (Save As) and the
// current DOS directory (WinExec). Kept behind hooks so core's tests can stand in for them.
#pragma once

#include <optional>
#include <string>

namespace platform::core {

struct DosHooks {
    std::optional<std::string> (*toDosPath)(const std::string& hostPath) = nullptr;
    std::string (*currentPath)() = nullptr;
};

// Replaces the hooks; a null member goes back to the DOS services.
void SetDosHooks(const DosHooks& hooks);

std::optional<std::string> DosPathOf(const std::string& hostPath);
std::string CurrentDosPath();

}  // namespace platform::core
