// Directory watches on Windows: none yet, so a directory's listing is read again every time.
#include "host_files.h"

namespace platform::dos {

std::optional<int> HostWatchDirectory(const std::string&) {
    return std::nullopt;
}

bool HostDirectoryChanges(int, std::vector<HostEntryChange>*) {
    return false;
}

void HostUnwatchDirectory(int) {}

}  // namespace platform::dos
