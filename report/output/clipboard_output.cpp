#include <cstring>

#include "output/outputs.h"
#include "output/report_files.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "store/report_request.h"

using namespace platform;

namespace {

constexpr int CLIPBOARD_CHUNK_SIZE = 512;
const char CannotOpenText[] =
    "System error opening temp file.\r\n\nr,Report not copied to Clipboard.";
const char NoMemoryText[] = "Insufficient memory.\r\n\nReport not copied to Clipboard.";
// A report file that fails while it is read would leave a piece of the report on the clipboard.
const char CannotReadText[] =
    "System error reading temp file.\r\n\nReport not copied to Clipboard.";

BOOL Refuse(HWND dialog, const char* text) {
    MessageBox(dialog, text, ReportWindowTitle, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

// The length of the file behind `stream`, which is left at its start; -1 when it is unknown.
long StreamLength(DosFile* stream) {
    if (FileSeek(stream, 0, 2) != 0) {
        return -1;
    }
    const long length = FileTell(stream);
    return FileSeek(stream, 0, 0) == 0 ? length : -1;
}

// Appends the file's text to the empty string at `text` (room for `capacity` bytes, the NUL
// included), one line read at a time. The text's end is kept at hand, so a report of any length
// is copied whole, however many lines it has. FALSE when the file could not be read to its end.
bool ReadTextInto(DosFile* stream, char* text, std::size_t capacity) {
    char chunk[CLIPBOARD_CHUNK_SIZE];
    std::size_t length = 0;
    text[0] = '\0';
    while (FileGets(chunk, sizeof chunk, stream) != nullptr) {
        const std::size_t add = std::strlen(chunk);
        if (length + add >= capacity) {
            break;  // the file grew after it was measured
        }
        std::memcpy(text + length, chunk, add + 1);
        length += add;
    }
    return FileError(stream) == 0;
}

}  // namespace

BOOL CopyReportToClipboard(HWND dialog) {
    CloseStreamSlot(&ReportStream);
    DosFile* stream = FileOpen(ReportFileNames.reportFile, "rb");
    if (stream == nullptr) {
        return Refuse(dialog, CannotOpenText);
    }

    const long length = StreamLength(stream);
    const bool fits = length >= 0 && static_cast<unsigned long>(length) < 0xFFFFFFFFul;
    HGLOBAL gathered =
        fits ? GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(length) + 1) : HGLOBAL{};
    char* text = gathered ? static_cast<char*>(GlobalLock(gathered)) : nullptr;
    if (text == nullptr) {
        FileClose(stream);
        if (gathered) {
            GlobalFree(gathered);
        }
        return Refuse(dialog, NoMemoryText);
    }
    const bool whole = ReadTextInto(stream, text, GlobalSize(gathered));
    GlobalUnlock(gathered);
    FileClose(stream);
    if (!whole) {
        GlobalFree(gathered);
        return Refuse(dialog, CannotReadText);
    }

    // The clipboard gets a block of its own, of the gathered block's size.
    HGLOBAL handedOver = GlobalAlloc(GMEM_MOVEABLE, GlobalSize(gathered));
    char* copy = handedOver ? static_cast<char*>(GlobalLock(handedOver)) : nullptr;
    text = copy != nullptr ? static_cast<char*>(GlobalLock(gathered)) : nullptr;
    if (text == nullptr) {
        if (copy != nullptr) {
            GlobalUnlock(handedOver);
        }
        if (handedOver) {
            GlobalFree(handedOver);
        }
        GlobalFree(gathered);
        return Refuse(dialog, NoMemoryText);
    }
    std::strcpy(copy, text);
    GlobalUnlock(handedOver);
    GlobalUnlock(gathered);
    GlobalFree(gathered);

    if (!OpenClipboard(dialog)) {
        GlobalFree(handedOver);
        return TRUE;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, handedOver)) {
        GlobalFree(handedOver);  // not taken: it is still ours to release
    }
    CloseClipboard();
    return TRUE;
}
