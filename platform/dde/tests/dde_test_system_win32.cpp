/*
 * Stands in for a dead pipe server with an empty file, and writes raw bytes to a live pipe,
 * returning once the write has finished.
 */
#include <windows.h>

#include <fstream>

#include "dde_test_system.h"

namespace platform::dde::testing {

bool LeaveStaleServer(const std::string& path) {
    return std::ofstream(path).good();
}

// The pipes are overlapped: the write is waited for here.
bool SendRaw(const Socket& socket, const std::string& packet) {
    const HANDLE pipe = reinterpret_cast<HANDLE>(socket.handle());
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (overlapped.hEvent == nullptr) {
        return false;
    }
    DWORD sent = 0;
    const BOOL written =
        WriteFile(pipe, packet.data(), static_cast<DWORD>(packet.size()), nullptr, &overlapped);
    // ERROR_IO_PENDING only means that the write goes on. The wait must end before this function
    // does, because the system still uses `overlapped` and the packet's bytes until then.
    const bool done = (written || GetLastError() == ERROR_IO_PENDING) &&
                      GetOverlappedResult(pipe, &overlapped, &sent, TRUE);
    CloseHandle(overlapped.hEvent);
    return done && sent == packet.size();
}

}  // namespace platform::dde::testing
