// Files by handle. A DOS handle is an index into the table below (from 5 up, as DOS keeps 0 to
// 4 for its standard devices), never the system's own handle, so a stale or made-up handle is
// refused. The system's part of every call (share modes included) is in host_open_*.cpp.
#include "file_handles.h"

#include <optional>
#include <vector>

#include "dos_date.h"
#include "dos_errors.h"
#include "drive_map.h"
#include "host_files.h"
#include "platform/backend.h"

namespace platform::dos {
namespace {

constexpr int kFirstHandle = 5;

struct OpenFile {
    HostFile file = kNoHostFile;
    OpenAccess access = OpenAccess::Read;
    std::optional<std::time_t> modified;  // set by DosSetFileTime, applied again at close
};

std::vector<std::optional<OpenFile>>& Table() {
    static std::vector<std::optional<OpenFile>> table;
    return table;
}

OpenFile* Find(int handle) {
    auto& table = Table();
    const long index = static_cast<long>(handle) - kFirstHandle;
    if (index < 0 || index >= static_cast<long>(table.size()) || !table[index]) {
        return nullptr;
    }
    return &*table[index];
}

int Add(const OpenFile& file) {
    auto& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) {
            table[i] = file;
            return static_cast<int>(i) + kFirstHandle;
        }
    }
    table.push_back(file);
    return static_cast<int>(table.size() - 1) + kFirstHandle;
}

// Only an ordinary file is read: a FIFO or a device named like one of the programs' files would
// block the read, or never end it. A character device may still be written to (the null and the
// full device); a FIFO or socket never.
bool Openable(const HostInfo& info, OpenAccess access) {
    return info.regular || (access == OpenAccess::Write && info.device);
}

}  // namespace

int OpenByName(const char* dosName, OpenAccess access, OpenShare share, CreateMode mode,
               int* handle) {
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    *handle = -1;
    Resolved resolved;
    if (const int error = ResolveExisting(dosName, Must::HaveDirectory, &resolved);
        error != DOS_OK) {
        return error;
    }
    if (resolved.components.empty()) {
        return ERROR_ACCESS_DENIED;  // the root of a drive is no file
    }
    const bool creating = mode != CreateMode::OpenExisting;
    if (mode == CreateMode::Scratch) {
        // Whatever has the name goes first, a link itself and never the file it points to, so
        // the new file is the program's own. A directory stays.
        if (const int error = HostRemoveForScratch(resolved.hostPath); error != DOS_OK) {
            return error;
        }
    } else if (resolved.exists) {
        if (resolved.info.directory || !Openable(resolved.info, access)) {
            return ERROR_ACCESS_DENIED;
        }
        if (mode == CreateMode::CreateNew) {
            return ERROR_FILE_EXISTS;
        }
        if ((access != OpenAccess::Read || creating) &&
            HostWriteProtected(resolved.hostPath, resolved.info)) {
            return ERROR_ACCESS_DENIED;
        }
    } else if (!creating) {
        return ERROR_FILE_NOT_FOUND;
    }
    HostFile opened = kNoHostFile;
    if (const int error = HostOpen(resolved, access, share, mode, &opened); error != DOS_OK) {
        return error;
    }
    OpenFile file;
    file.file = opened;
    file.access = access;
    *handle = Add(file);
    return DOS_OK;
}

HostFile HostFileOf(int handle) {
    const OpenFile* file = Find(handle);
    return file == nullptr ? kNoHostFile : file->file;
}

bool AccessOf(int handle, OpenAccess* access) {
    const OpenFile* file = Find(handle);
    if (file == nullptr) {
        return false;
    }
    *access = file->access;
    return true;
}

int RawRead(int handle, void* buffer, std::size_t count, std::size_t* done) {
    *done = 0;
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (file->access == OpenAccess::Write) {
        return ERROR_ACCESS_DENIED;
    }
    return HostRead(file->file, buffer, count, done);
}

int RawWrite(int handle, const void* buffer, std::size_t count, std::size_t* done) {
    *done = 0;
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (file->access == OpenAccess::Read) {
        return ERROR_ACCESS_DENIED;
    }
    return HostWrite(file->file, buffer, count, done);
}

}  // namespace platform::dos

namespace platform {

using namespace dos;

int DosOpen(const char* dosName, OpenAccess access, OpenShare share, int* handle) {
    if (ShouldFail("dos-open")) {
        if (handle != nullptr) {
            *handle = -1;
        }
        return ERROR_ACCESS_DENIED;
    }
    return OpenByName(dosName, access, share, CreateMode::OpenExisting, handle);
}

int DosCreate(const char* dosName, int* handle) {
    if (ShouldFail("dos-create")) {
        if (handle != nullptr) {
            *handle = -1;
        }
        return ERROR_ACCESS_DENIED;
    }
    return OpenByName(dosName, OpenAccess::ReadWrite, OpenShare::Compatible,
                      CreateMode::CreateOrTruncate, handle);
}

int DosCreateNew(const char* dosName, int* handle) {
    if (ShouldFail("dos-create")) {
        if (handle != nullptr) {
            *handle = -1;
        }
        return ERROR_ACCESS_DENIED;
    }
    return OpenByName(dosName, OpenAccess::ReadWrite, OpenShare::Compatible, CreateMode::CreateNew,
                      handle);
}

namespace {

// The new file is the program's own: it goes should the program be interrupted.
int CreateOwnFile(const char* dosName, CreateMode mode, int* handle) {
    if (ShouldFail("dos-create")) {
        if (handle != nullptr) {
            *handle = -1;
        }
        return ERROR_ACCESS_DENIED;
    }
    const int error =
        OpenByName(dosName, OpenAccess::ReadWrite, OpenShare::Compatible, mode, handle);
    Resolved resolved;
    if (error == DOS_OK && ResolveExisting(dosName, Must::Exist, &resolved) == DOS_OK) {
        HostDeleteOnInterrupt(resolved.hostPath);
    }
    return error;
}

}  // namespace

int DosCreateScratch(const char* dosName, int* handle) {
    return CreateOwnFile(dosName, CreateMode::Scratch, handle);
}

int DosCreateTemporary(const char* dosName, int* handle) {
    const int error = CreateOwnFile(dosName, CreateMode::CreateNew, handle);
    if (error == DOS_OK) {
        HostMarkTemporary(HostFileOf(*handle), true);
    }
    return error;
}

int DosFinishTemporary(int handle) {
    const HostFile file = HostFileOf(handle);
    if (file == kNoHostFile) {
        return ERROR_INVALID_HANDLE;
    }
    HostMarkTemporary(file, false);
    return DOS_OK;
}

int DosRead(int handle, void* buffer, UINT count, UINT* done) {
    if (done != nullptr) {
        *done = 0;
    }
    if (ShouldFail("dos-read")) {
        return ERROR_ACCESS_DENIED;
    }
    if (buffer == nullptr && count > 0) {
        return ERROR_INVALID_HANDLE;
    }
    std::size_t got = 0;
    const int error = RawRead(handle, buffer, count, &got);
    if (done != nullptr) {
        *done = static_cast<UINT>(got);
    }
    return error;
}

// A write of zero bytes changes nothing (DOS would cut the file at the current position).
int DosWrite(int handle, const void* buffer, UINT count, UINT* done) {
    if (done != nullptr) {
        *done = 0;
    }
    if (Find(handle) == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (ShouldFail("dos-write")) {
        return DOS_OK;  // the disk is full: nothing was written
    }
    if (buffer == nullptr && count > 0) {
        return ERROR_INVALID_HANDLE;
    }
    std::size_t put = 0;
    const int error = RawWrite(handle, buffer, count, &put);
    if (done != nullptr) {
        *done = static_cast<UINT>(put);
    }
    return error;
}

int DosSeek(int handle, LONG offset, SeekFrom from, DWORD* position) {
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    std::uint64_t result = 0;
    if (const int error = HostSeek(file->file, offset, from, &result); error != DOS_OK) {
        return error;
    }
    if (position != nullptr) {
        *position = static_cast<DWORD>(result);
    }
    return DOS_OK;
}

int DosClose(int handle) {
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (file->modified) {
        // Nothing written after DosSetFileTime may move the time it set.
        HostSetModified(file->file, *file->modified);
    }
    const int error = HostClose(file->file);
    Table()[handle - kFirstHandle].reset();
    return error;
}

int DosGetFileTime(int handle, WORD* date, WORD* time) {
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    HostInfo info;
    if (const int error = HostFileInfo(file->file, &info); error != DOS_OK) {
        return error;
    }
    const DosStamp stamp = StampFromUnix(info.modified);
    if (date != nullptr) {
        *date = stamp.date;
    }
    if (time != nullptr) {
        *time = stamp.time;
    }
    return DOS_OK;
}

int DosSetFileTime(int handle, WORD date, WORD time) {
    OpenFile* file = Find(handle);
    if (file == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (ShouldFail("dos-settime")) {
        return ERROR_ACCESS_DENIED;
    }
    const auto seconds = UnixFromStamp(date, time);
    if (!seconds) {
        return ERROR_INVALID_DATA;
    }
    if (const int error = HostSetModified(file->file, *seconds); error != DOS_OK) {
        return error;
    }
    file->modified = *seconds;
    return DOS_OK;
}

}  // namespace platform
