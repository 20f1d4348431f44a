// The program's own temporary files on Windows. A console's Ctrl+C or Close, a log-off or a
// shutdown reaches the program on a thread of the system's own, which deletes the files still
// there before the program ends as it would have. No file is marked: the Windows file systems'
// marks (alternate data streams) do not follow a file everywhere it may be saved, so no file is
// ever taken for one a killed run left behind.
#include <mutex>
#include <string>
#include <vector>

#include "host_files.h"
#include "host_win32.h"
#include "platform/win32_api.h"

namespace platform::dos {
namespace {

struct OwnFile {
    std::string path;
    HostInfo info;  // which file it was when it was made
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::vector<OwnFile>& Files() {
    static std::vector<OwnFile> files;
    return files;
}

BOOL WINAPI OnConsoleEvent(::DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT ||
        event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        std::lock_guard<std::mutex> guard(Lock());
        for (const OwnFile& file : Files()) {
            HostInfo now;
            if (HostStat(file.path, &now) && now.regular && now.SameFileAs(file.info)) {
                HostDeleteFile(file.path);
            }
        }
    }
    return FALSE;  // the event then ends the program as it would have
}

}  // namespace

void HostDeleteOnInterrupt(const std::string& path) {
    HostInfo info;
    if (!HostStat(path, &info) || !info.regular) {
        return;
    }
    std::lock_guard<std::mutex> guard(Lock());
    static bool installed = SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
    (void)installed;
    for (OwnFile& file : Files()) {
        if (file.path == path) {
            file.info = info;
            return;
        }
    }
    Files().push_back({path, info});
}

void HostMarkTemporary(HostFile, bool) {}

bool HostLeftTemporary(const std::string&) {
    return false;
}

}  // namespace platform::dos
