#include "store/series_definition.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/win.h"
#include "store/file_in_use.h"
#include "store/report_request.h"

using namespace platform;

std::int16_t CategoryCount = 0;
char CaptionTable[MAX_CATEGORIES][CAPTION_SLOT_SIZE] = {};
std::int16_t captionTooLong = 0;

namespace {

// The series name line is read with a limit of 39 bytes, a caption line with one of 17; a longer
// line is cut there and its rest is read as what follows it.
constexpr int NAME_LINE_LIMIT = 39;
constexpr int CAPTION_LINE_LIMIT = 17;
static_assert(CAPTION_LINE_LIMIT < CAPTION_SLOT_SIZE);

const char* const DefaultCaptions[] = {"Choose", "your", "own", "text", "for", "these", "buttons"};

void ClearCaptions() {
    std::memset(CaptionTable, 0, sizeof CaptionTable);
    CategoryCount = 0;
    captionTooLong = 0;
}

void SetDefaultCaptions() {
    ClearCaptions();
    for (const char* caption : DefaultCaptions) {
        std::strcpy(CaptionTable[CategoryCount++], caption);
    }
}

std::int16_t ReadCategoryCount(DosFile* file) {
    unsigned char bytes[2] = {0, 0};  // a file that ends here gives no categories
    FileRead(bytes, 1, sizeof bytes, file);
    auto count = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    if (count < 0) {
        return 0;
    }
    return count > MAX_CATEGORIES ? MAX_CATEGORIES : count;
}

void ReportUnreadableDefinition(HWND owner, const char* fileName) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Can't create report.  The definition file of the selected Statistics Series, "
                  "%s, cannot be opened.\r\n\nAre you sure you selected the right Statistics "
                  "Series?",
                  fileName);
    MessageBox(owner, text, ReportWindowTitle, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

BOOL LoadSeriesDefinition(HWND owner) {
    if (ReportRequest.seriesNumber == 0) {
        SetDefaultCaptions();
        return TRUE;
    }

    ClearCaptions();
    char fileName[16];
    std::snprintf(fileName, sizeof fileName, "ser%.3s.ini", ReportRequest.seriesDigits);
    int error = DOS_OK;
    DosFile* file = FileOpenWaiting(fileName, "rb", &error);
    if (file == nullptr) {
        if (error == ERROR_SHARING_VIOLATION) {
            TellFileInUse(owner, fileName, FileInUseAtRunText);
        } else {
            ReportUnreadableDefinition(owner, fileName);
        }
        return FALSE;
    }

    char nameLine[NAME_LINE_LIMIT + 1];
    FileGets(nameLine, sizeof nameLine, file);  // the series list shows the name, not this
    CategoryCount = ReadCategoryCount(file);

    // A file that ends before all caption lines are read leaves the rest of the captions empty.
    bool ended = false;
    for (int i = 0; i < CategoryCount; ++i) {
        char* caption = CaptionTable[i];
        if (ended || FileGets(caption, CAPTION_LINE_LIMIT + 1, file) == nullptr) {
            ended = true;
            caption[0] = '\0';
            continue;
        }
        // The last character read is the line's "\n", or the 17th of a line that is too long.
        std::size_t length = std::strlen(caption);
        if (length > 0) {
            caption[--length] = '\0';
        }
        if (length > CAPTION_TOO_LONG) {
            captionTooLong = 1;
        }
    }
    // A read that fails is no short file: the captions would be wrong without a word, so the
    // run is refused as for a file that cannot be opened.
    const bool readFailed = FileError(file) != 0;
    FileClose(file);
    if (readFailed) {
        ClearCaptions();
        ReportUnreadableDefinition(owner, fileName);
        return FALSE;
    }
    return TRUE;
}
