#include "output/save_output.h"

#include <cstring>

#include "output/outputs.h"
#include "output/report_files.h"
#include "output/save_beside.h"
#include "platform/commdlg.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "shell/report_program.h"
#include "store/report_request.h"

using namespace platform;

char SaveFileName[SAVE_FILE_NAME_SIZE];

namespace {

constexpr DWORD SAVE_FLAGS = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                             OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
constexpr int SAVE_CHUNK_SIZE = 512;
const char SaveCaption[] = "Tallimo - Save File";
const char CannotCreateText[] = "      File not saved.\r\n Unable to open specified file. ";
const char CannotWriteText[] = "      File not saved.\r\n Unable to write specified file. ";

// Two description and pattern pairs. The separators become zero bytes on the first use; later
// uses find nothing left to convert and offer the same pairs.
char SaveFilterText[] = "Text Files (*.TXT)|*.txt|All Files (*.*)|*.*|";

void ConvertFilterText(char* text) {
    for (char* c = text; *c != '\0'; ++c) {
        if (*c == '|') {
            *c = '\0';
        }
    }
}

void TellNotSaved(HWND dialog, const char* text) {
    MessageBox(dialog, text, SaveCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Copies ReportStream into `saved`; FALSE when any of it could not be read or written.
BOOL CopyReport(DosFile* saved) {
    char chunk[SAVE_CHUNK_SIZE];
    BOOL sound = TRUE;
    while (FileGets(chunk, sizeof chunk, ReportStream) != nullptr) {
        const std::size_t length = std::strlen(chunk);
        if (FileWrite(chunk, 1, length, saved) != length) {
            sound = FALSE;
        }
    }
    return sound;
}

}  // namespace

BOOL AskSaveFileName(HWND dialog, char* fileName) {
    ConvertFilterText(SaveFilterText);
    std::strcpy(fileName, "*.txt");

    OPENFILENAME request{};
    request.lStructSize = 72;
    request.hwndOwner = dialog;
    request.hInstance = ::ProgramInstance;
    request.lpstrFilter = SaveFilterText;
    request.nFilterIndex = 0;
    request.lpstrFile = fileName;
    request.nMaxFile = SAVE_FILE_NAME_SIZE;
    request.lpstrTitle = "Tallimo  -  Save File As ...";
    request.lpstrDefExt = "txt";
    request.Flags = SAVE_FLAGS;
    if (GetSaveFileName(&request)) {
        return TRUE;
    }
    if (CommDlgExtendedError() != 0) {
        MessageBox(dialog, "Error starting Save File Dialog.\r\n\n", "System Error",
                   MB_OK | MB_ICONEXCLAMATION);
    }
    return FALSE;
}

void SaveReportToFile(HWND dialog) {
    if (!AskSaveFileName(dialog, SaveFileName)) {
        MessageBox(dialog, "Report was not saved to file.", ReportWindowTitle,
                   MB_OK | MB_ICONINFORMATION);
        return;
    }

    // The report goes into a new file beside the chosen one; an existing file is only replaced
    // once the copy is complete, and never when it could not be written itself.
    BYTE attributes = 0;
    const bool present = DosGetAttributes(SaveFileName, &attributes) == DOS_OK;
    char fresh[BESIDE_NAME_SIZE];
    DosFile* saved = nullptr;
    if (!present || CanWriteFile(SaveFileName)) {
        saved = CreateFileBeside(SaveFileName, fresh);
    }
    if (saved == nullptr) {
        TellNotSaved(dialog, CannotCreateText);
        return;
    }

    if (!OpenStreamSlot(&ReportStream, ReportFileNames.reportFile, "rb")) {
        CloseFileBeside(saved);
        // A file that was not there before stays, empty, as the sign of the failed save; an
        // earlier file keeps its content.
        if (present || !ReplaceFileWith(SaveFileName, fresh)) {
            DosDelete(fresh);
        }
        TellNotSaved(dialog, "System error opening temp file");
        return;
    }

    BOOL sound = CopyReport(saved);
    sound = CloseFileBeside(saved) && sound;
    sound = CloseStreamSlot(&ReportStream) && sound;
    if (!sound || !ReplaceFileWith(SaveFileName, fresh)) {
        DosDelete(fresh);
        TellNotSaved(dialog, CannotWriteText);
    }
}
