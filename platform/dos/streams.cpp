// Buffered streams over DOS handles, in the manner of the C runtime's fopen family.
//
// Modes: "r", "w", "a", each with an optional "+" and "b" or "t" in any order. Text and binary
// mode are the same here, as in the C runtime on this platform: bytes go through unchanged.
//
// Failures are reported as the C runtime reports them: FileOpen returns nullptr, FileWrite a
// short count, FilePuts and FileFlush EOF, FilePrintf a negative number, and FileError is set.
// Bytes still in the buffer when a flush fails are lost, so once a write has failed the stream
// writes nothing more, and FileClose returns EOF: a file that did not get all its bytes is never
// reported as closed well.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "file_handles.h"
#include "platform/backend.h"
#include "platform/dos.h"

namespace platform {

struct DosFile {
    int handle = -1;
    bool canRead = false;
    bool canWrite = false;
    bool append = false;
    std::unique_ptr<char[]> buffer;  // made at the first buffered read or write
    std::size_t readPosition = 0;    // next unread byte of the read-ahead
    std::size_t readLength = 0;      // bytes of read-ahead in the buffer
    std::size_t pending = 0;         // bytes written into the buffer, not yet to the file
    bool eof = false;
    bool error = false;
    bool lost = false;  // a write failed: the file does not hold all it was given
};

namespace {

// Large enough that a long report is written in few calls; made only for a stream that needs
// it, so a month file read whole in one call never has one.
constexpr std::size_t kBufferSize = 32768;
// A read of at least this much with no read-ahead left goes straight into the caller's memory.
constexpr std::size_t kDirectRead = 1024;

char* BufferOf(DosFile* file) {
    if (!file->buffer) {
        file->buffer.reset(new char[kBufferSize]);
    }
    return file->buffer.get();
}

struct ParsedMode {
    char kind = 0;  // 'r', 'w' or 'a'
    bool update = false;
};

bool ParseMode(const char* mode, ParsedMode* parsed) {
    if (mode == nullptr || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) {
        return false;
    }
    parsed->kind = mode[0];
    for (const char* c = mode + 1; *c != '\0'; ++c) {
        if (*c == '+') {
            parsed->update = true;
        } else if (*c != 'b' && *c != 't') {
            return false;
        }
    }
    return true;
}

// Read-ahead not yet handed out is given back, so the file position is the stream's.
bool DropReadAhead(DosFile* file) {
    const std::size_t unread = file->readLength - file->readPosition;
    file->readPosition = file->readLength = 0;
    if (unread == 0) {
        return true;
    }
    return DosSeek(file->handle, -static_cast<LONG>(unread), SeekFrom::Current, nullptr) == DOS_OK;
}

bool Flush(DosFile* file) {
    if (file->pending == 0) {
        return true;
    }
    if (file->append && DosSeek(file->handle, 0, SeekFrom::End, nullptr) != DOS_OK) {
        file->error = file->lost = true;
        file->pending = 0;
        return false;
    }
    std::size_t done = 0;
    const int result = dos::RawWrite(file->handle, file->buffer.get(), file->pending, &done);
    const bool whole = result == DOS_OK && done == file->pending;
    file->pending = 0;
    if (!whole) {
        file->error = file->lost = true;
    }
    return whole;
}

// Bytes of one write call of the program. Returns how many reached the buffer or the file.
std::size_t Put(DosFile* file, const void* data, std::size_t count) {
    if (!file->canWrite || file->error) {
        file->error = true;
        return 0;
    }
    if (ShouldFail("dos-write")) {
        // The disk is full: neither these bytes nor those still buffered reach the file.
        file->pending = 0;
        file->error = file->lost = true;
        return 0;
    }
    if (file->readLength > 0 && !DropReadAhead(file)) {
        file->error = true;
        return 0;
    }
    if (count <= kBufferSize - file->pending) {
        std::memcpy(BufferOf(file) + file->pending, data, count);
        file->pending += count;
        return count;
    }
    if (!Flush(file)) {
        return 0;
    }
    if (count < kBufferSize) {
        std::memcpy(BufferOf(file), data, count);
        file->pending = count;
        return count;
    }
    if (file->append && DosSeek(file->handle, 0, SeekFrom::End, nullptr) != DOS_OK) {
        file->error = file->lost = true;
        return 0;
    }
    std::size_t done = 0;
    if (dos::RawWrite(file->handle, data, count, &done) != DOS_OK || done != count) {
        file->error = file->lost = true;
    }
    return done;
}

// Fills the read-ahead; false at the end of the file or on an error (flags set).
bool Refill(DosFile* file) {
    if (!Flush(file)) {
        return false;
    }
    std::size_t done = 0;
    const int result = dos::RawRead(file->handle, BufferOf(file), kBufferSize, &done);
    file->readPosition = 0;
    file->readLength = done;
    if (result != DOS_OK) {
        file->error = true;
        return false;
    }
    if (done == 0) {
        file->eof = true;
        return false;
    }
    return true;
}

bool CanRead(DosFile* file) {
    if (!file->canRead) {
        file->error = true;
        return false;
    }
    if (ShouldFail("dos-read")) {
        file->error = true;
        return false;
    }
    return true;
}

OpenAccess AccessOfMode(const ParsedMode& parsed) {
    return parsed.update        ? OpenAccess::ReadWrite
           : parsed.kind == 'r' ? OpenAccess::Read
                                : OpenAccess::Write;
}

DosFile* NewStream(int handle, const ParsedMode& parsed) {
    const OpenAccess access = AccessOfMode(parsed);
    auto* file = new DosFile;
    file->handle = handle;
    file->canRead = access != OpenAccess::Write;
    file->canWrite = access != OpenAccess::Read;
    file->append = parsed.kind == 'a';
    return file;
}

// The open beneath FileOpen, without its fault injection.
int OpenStream(const char* dosName, const ParsedMode& parsed, DosFile** file) {
    *file = nullptr;
    const dos::CreateMode create = parsed.kind == 'r'   ? dos::CreateMode::OpenExisting
                                   : parsed.kind == 'w' ? dos::CreateMode::CreateOrTruncate
                                                        : dos::CreateMode::OpenOrCreate;
    int handle = -1;
    const int error =
        dos::OpenByName(dosName, AccessOfMode(parsed), OpenShare::Compatible, create, &handle);
    if (error == DOS_OK) {
        *file = NewStream(handle, parsed);
    }
    return error;
}

const char* FaultOfMode(const ParsedMode& parsed) {
    return parsed.kind == 'r' ? "dos-open" : "dos-create";
}

}  // namespace

DosFile* FileOpen(const char* dosName, const char* mode) {
    ParsedMode parsed;
    if (!ParseMode(mode, &parsed) || ShouldFail(FaultOfMode(parsed))) {
        return nullptr;
    }
    DosFile* file = nullptr;
    OpenStream(dosName, parsed, &file);
    return file;
}

DosFile* FileOpenWaiting(const char* dosName, const char* mode, int* error) {
    int ignored = DOS_OK;
    int& result = error != nullptr ? *error : ignored;
    ParsedMode parsed;
    if (!ParseMode(mode, &parsed)) {
        result = ERROR_INVALID_NAME;
        return nullptr;
    }
    if (ShouldFail(FaultOfMode(parsed))) {
        result = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    DosFile* file = nullptr;
    result = DosRetryWhileBusy([&] { return OpenStream(dosName, parsed, &file); });
    return file;
}

DosFile* FileOpenHandle(int handle, const char* mode) {
    ParsedMode parsed;
    OpenAccess access = OpenAccess::Read;
    if (!ParseMode(mode, &parsed) || !dos::AccessOf(handle, &access)) {
        return nullptr;
    }
    const OpenAccess wanted = AccessOfMode(parsed);
    if (access != OpenAccess::ReadWrite && access != wanted) {
        return nullptr;
    }
    return NewStream(handle, parsed);
}

int FileClose(DosFile* file) {
    if (file == nullptr) {
        return FILE_EOF;
    }
    const bool flushed = Flush(file);
    const bool closed = DosClose(file->handle) == DOS_OK;
    const bool whole = flushed && closed && !file->lost;
    delete file;
    return whole ? 0 : FILE_EOF;
}

char* FileGets(char* buffer, int size, DosFile* file) {
    if (buffer == nullptr || size <= 0 || file == nullptr || !CanRead(file)) {
        return nullptr;
    }
    // A line is taken from the read-ahead a run at a time, up to its line feed.
    std::size_t length = 0;
    const std::size_t room = static_cast<std::size_t>(size) - 1;
    bool lineEnded = false;
    while (length < room && !lineEnded) {
        if (file->readPosition == file->readLength && !Refill(file)) {
            break;
        }
        const char* from = file->buffer.get() + file->readPosition;
        std::size_t take = std::min(room - length, file->readLength - file->readPosition);
        if (const void* feed = std::memchr(from, '\n', take)) {
            take = static_cast<std::size_t>(static_cast<const char*>(feed) - from) + 1;
            lineEnded = true;
        }
        std::memcpy(buffer + length, from, take);
        file->readPosition += take;
        length += take;
    }
    buffer[length] = '\0';
    if (file->error || (length == 0 && size > 1)) {
        return nullptr;
    }
    return buffer;
}

std::size_t FileRead(void* buffer, std::size_t size, std::size_t count, DosFile* file) {
    if (buffer == nullptr || file == nullptr || size == 0 || count == 0) {
        return 0;
    }
    if (!CanRead(file) || count > SIZE_MAX / size) {
        return 0;
    }
    const std::size_t wanted = size * count;
    char* out = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < wanted) {
        if (file->readPosition < file->readLength) {
            const std::size_t take = std::min(wanted - got, file->readLength - file->readPosition);
            std::memcpy(out + got, file->buffer.get() + file->readPosition, take);
            file->readPosition += take;
            got += take;
            continue;
        }
        if (wanted - got >= kDirectRead) {
            // Straight into the caller's memory: one call for a whole month file, no copy.
            if (!Flush(file)) {
                break;
            }
            std::size_t done = 0;
            if (dos::RawRead(file->handle, out + got, wanted - got, &done) != DOS_OK) {
                file->error = true;
                break;
            }
            got += done;
            if (got < wanted) {
                file->eof = true;
                break;
            }
            continue;
        }
        if (!Refill(file)) {
            break;
        }
    }
    return got / size;
}

std::size_t FileWrite(const void* buffer, std::size_t size, std::size_t count, DosFile* file) {
    if (buffer == nullptr || file == nullptr || size == 0 || count == 0) {
        return 0;
    }
    if (count > SIZE_MAX / size) {
        file->error = true;
        return 0;
    }
    return Put(file, buffer, size * count) / size;
}

int FilePuts(const char* text, DosFile* file) {
    if (text == nullptr || file == nullptr) {
        return FILE_EOF;
    }
    const std::size_t length = std::strlen(text);
    return Put(file, text, length) == length ? 0 : FILE_EOF;
}

int FilePrintf(DosFile* file, const char* format, ...) {
    if (file == nullptr || format == nullptr) {
        return -1;
    }
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        file->error = true;
        return -1;
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    const std::size_t put = Put(file, text.data(), static_cast<std::size_t>(length));
    return put == static_cast<std::size_t>(length) ? length : -1;
}

int FileGetc(DosFile* file) {
    if (file == nullptr || !CanRead(file)) {
        return FILE_EOF;
    }
    if (file->readPosition == file->readLength && !Refill(file)) {
        return FILE_EOF;
    }
    return static_cast<unsigned char>(file->buffer.get()[file->readPosition++]);
}

int FileSeek(DosFile* file, long offset, int whence) {
    if (file == nullptr || whence < 0 || whence > 2) {
        return -1;
    }
    if (!Flush(file)) {
        return -1;
    }
    if (whence == 1) {
        offset -= static_cast<long>(file->readLength - file->readPosition);
    }
    file->readPosition = file->readLength = 0;
    if (offset < INT32_MIN || offset > INT32_MAX) {
        return -1;
    }
    const SeekFrom from = whence == 0   ? SeekFrom::Start
                          : whence == 1 ? SeekFrom::Current
                                        : SeekFrom::End;
    if (DosSeek(file->handle, static_cast<LONG>(offset), from, nullptr) != DOS_OK) {
        return -1;
    }
    file->eof = false;
    return 0;
}

long FileTell(DosFile* file) {
    if (file == nullptr) {
        return -1;
    }
    DWORD position = 0;
    if (DosSeek(file->handle, 0, SeekFrom::Current, &position) != DOS_OK) {
        return -1;
    }
    if (file->append && file->pending > 0) {
        DWORD end = 0;
        DosSeek(file->handle, 0, SeekFrom::End, &end);
        DosSeek(file->handle, static_cast<LONG>(position), SeekFrom::Start, nullptr);
        position = end;
    }
    return static_cast<long>(position) - static_cast<long>(file->readLength - file->readPosition) +
           static_cast<long>(file->pending);
}

int FileFlush(DosFile* file) {
    if (file == nullptr) {
        return FILE_EOF;
    }
    return Flush(file) ? 0 : FILE_EOF;
}

int FileEof(DosFile* file) {
    return file != nullptr && file->eof ? 1 : 0;
}

int FileError(DosFile* file) {
    return file != nullptr && file->error ? 1 : 0;
}

int FileHandle(DosFile* file) {
    return file == nullptr ? -1 : file->handle;
}

}  // namespace platform
