#include "store/file_update.h"

#include "platform/dos.h"

using namespace platform;

namespace {

// Files of this program are small; anything larger is not one of them.
constexpr std::size_t kLargestFile = 1 << 20;

int WriteWhole(int handle, const std::string& bytes) {
    UINT done = 0;
    const int error = DosWrite(handle, bytes.data(), static_cast<UINT>(bytes.size()), &done);
    if (error != DOS_OK) {
        return error;
    }
    return done == bytes.size() ? DOS_OK : ERROR_DISK_FULL;
}

}  // namespace

std::string SideFileName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return name + ".~";
    }
    return name.substr(0, dot) + ".~" + name.substr(dot + 1, 2);
}

int ReadWholeFile(const std::string& name, std::string* bytes) {
    bytes->clear();
    int handle = -1;
    // Another copy's save holds the file for a moment: that is waited for, not taken for a
    // missing or unreadable file.
    int error = DosRetryWhileBusy(
        [&] { return DosOpen(name.c_str(), OpenAccess::Read, OpenShare::Compatible, &handle); });
    if (error != DOS_OK) {
        return error;
    }
    char buffer[4096];
    UINT got = 0;
    do {
        error = DosRead(handle, buffer, sizeof buffer, &got);
        bytes->append(buffer, error == DOS_OK ? got : 0);
    } while (error == DOS_OK && got == sizeof buffer && bytes->size() < kLargestFile);
    DosClose(handle);
    return error;
}

int UpdateFile(const std::string& name, const FileChange& change) {
    const std::string side = SideFileName(name);
    int handle = -1;
    int error = DosRetryWhileBusy([&] { return DosCreateExclusive(side.c_str(), &handle); });
    if (error != DOS_OK) {
        return error;
    }

    std::string bytes;
    error = ReadWholeFile(name, &bytes);
    const bool exists = error == DOS_OK;
    if (error == ERROR_FILE_NOT_FOUND) {
        error = DOS_OK;
    }
    bool changed = false;
    if (error == DOS_OK) {
        changed = change(bytes, exists);
    }
    if (error == DOS_OK && changed) {
        error = WriteWhole(handle, bytes);
    }
    if (error == DOS_OK && changed) {
        error = DosCommit(handle);
    }
    if (error == DOS_OK && changed) {
        // The side file's lock keeps every other copy out until it has the file's name; its
        // contents are whole and on the disk by then, so the lock ends right there, before the
        // directory is committed, and readers of the file wait no longer than the rename.
        error = DosReplaceAndClose(handle, side.c_str(), name.c_str());
        if (error == DOS_OK) {
            return DOS_OK;
        }
    }
    // Deleted while still held, so no other copy's side file can be the one deleted.
    DosDelete(side.c_str());
    DosClose(handle);
    return error;
}
