#include <cstdio>

#include "output/outputs.h"
#include "output/print_line.h"
#include "output/print_progress.h"
#include "output/report_files.h"
#include "platform/commdlg.h"
#include "platform/dos.h"
#include "platform/gdi.h"
#include "platform/win.h"
#include "resources/report_ids.h"
#include "shell/report_program.h"
#include "store/report_request.h"

using namespace platform;

namespace {

constexpr DWORD PRINT_FLAGS = PD_ENABLEPRINTTEMPLATE | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
const char PrintFailedFormat[] = "Print request failed.\r\n\n%s";
const char TempFileText[] = "System error opening temp file.";
const char CannotStartText[] = "Unable to start print job";
const char InterruptedText[] = "Printing interrupted.";
const char StreamLostText[] = "Printing interrupted.  Temp file access error.";

// The page metrics of the job and the place where the next chunk goes.
struct PRINTSTATE {
    int charWidth;
    int lineHeight;
    int linesPerPage;
    int copyIndex;   // copies finished so far
    int lineOnPage;  // line k of a page is drawn at y = k * lineHeight
    int column;      // characters already drawn on the current printed line
    BOOL atLineStart;
};

void Tell(const char* text, UINT icon) {
    MessageBox(ReportDialog, text, ReportWindowTitle, MB_OK | icon);
}

// The device-data blocks the Print dialog hands back are never used: the next Print dialog
// starts from the default printer again.
void ReleaseDeviceData(PRINTDLG* request) {
    if (request->hDevMode) {
        GlobalFree(request->hDevMode);
        request->hDevMode = HGLOBAL{};
    }
    if (request->hDevNames) {
        GlobalFree(request->hDevNames);
        request->hDevNames = HGLOBAL{};
    }
}

// Gives up a started job: it is aborted before EndPrinting deletes the device context, so the
// printer never receives half a document as if it were complete.
void GiveUpJob(ABORTPROC abortProc, HDC dc, const char* text) {
    AbortDoc(dc);
    EndPrinting(MainWindow, abortProc, dc);
    if (text != nullptr) {
        Tell(text, MB_ICONINFORMATION);
    }
}

// A negative EndPage is also how a Cancel pressed in the progress dialog shows (the abort
// procedure's SP_APPABORT), which needs no word; any other failure of the printer is told, so a
// job that was given up never passes for printed.
const char* EndPageFailureText(int result) {
    return result == SP_APPABORT || result == SP_USERABORT ? nullptr : InterruptedText;
}

void TakePageMetrics(HDC dc, PRINTSTATE* state) {
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    state->charWidth = metrics.tmAveCharWidth;
    state->lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    // A font without height fits no line: every line then gets a page of its own.
    state->linesPerPage =
        state->lineHeight != 0 ? GetDeviceCaps(dc, VERTRES) / state->lineHeight - 6 : 0;
    state->copyIndex = 0;
    state->lineOnPage = 1;
    state->column = 0;
    state->atLineStart = TRUE;
}

// Draws one chunk and moves on to where the next goes, changing pages when one is full.
// FALSE when the job had to be given up (EndPrinting has run).
BOOL PrintChunk(HDC dc, ABORTPROC abortProc, const char* chunk, PRINTSTATE* state) {
    char line[PRINT_BUFFER_SIZE];
    const int length = BuildPrintLine(chunk, ReportRequest.format, &state->atLineStart, line);
    if (!TextOut(dc, state->column * state->charWidth, state->lineOnPage * state->lineHeight, line,
                 length)) {
        GiveUpJob(abortProc, dc, InterruptedText);
        return FALSE;
    }
    if (!state->atLineStart) {
        state->column += length;
        return TRUE;
    }
    state->column = 0;
    ++state->lineOnPage;
    if (state->lineOnPage > state->linesPerPage) {
        const int ended = EndPage(dc);
        if (ended < 0) {
            GiveUpJob(abortProc, dc, EndPageFailureText(ended));
            return FALSE;
        }
        state->lineOnPage = 1;
        if (StartPage(dc) <= 0) {
            GiveUpJob(abortProc, dc, InterruptedText);
            return FALSE;
        }
    }
    return TRUE;
}

// Prints the ReportFile `copies` times, each copy on fresh pages. FALSE when the job had to be
// given up; TRUE when it is to be ended (or aborted, after a cancel).
BOOL PrintCopies(HDC dc, ABORTPROC abortProc, int copies, PRINTSTATE* state) {
    char chunk[PRINT_BUFFER_SIZE];
    while (state->copyIndex < copies && !PrintCancelled) {
        while (FileGets(chunk, PRINT_CHUNK_CHARS + 1, ReportStream) != nullptr && !PrintCancelled) {
            if (!PrintChunk(dc, abortProc, chunk, state)) {
                return FALSE;
            }
        }

        if (ReportStream == nullptr) {
            Tell(StreamLostText, MB_ICONINFORMATION);
            return TRUE;
        }
        // A read that fails ends the chunks like the end of the file: the job is given up
        // rather than ended as if the report were whole.
        if (FileError(ReportStream)) {
            GiveUpJob(abortProc, dc, StreamLostText);
            return FALSE;
        }
        FileSeek(ReportStream, 0, 0);
        if (state->lineOnPage > 1 && !PrintCancelled) {
            const int ended = EndPage(dc);
            if (ended < 0) {
                GiveUpJob(abortProc, dc, EndPageFailureText(ended));
                return FALSE;
            }
            if (copies - state->copyIndex > 1) {
                state->lineOnPage = 1;
                if (StartPage(dc) <= 0) {
                    GiveUpJob(abortProc, dc, InterruptedText);
                    return FALSE;
                }
            }
        }
        ++state->copyIndex;
    }
    return TRUE;
}

}  // namespace

void PrintReport() {
    PrintCancelled = FALSE;
    PRINTDLG request{};
    request.lStructSize = 52;
    request.hwndOwner = ReportDialog;
    request.hInstance = ::ProgramInstance;
    request.Flags = PRINT_FLAGS;
    request.lpPrintTemplateName = PrintDialogTemplate;
    if (!PrintDlg(&request)) {
        if (CommDlgExtendedError() != 0) {
            MessageBox(ReportDialog, "Error starting Print Dialog.\r\n\n", "System Error",
                       MB_OK | MB_ICONEXCLAMATION);
        }
        return;
    }
    ReleaseDeviceData(&request);
    const HDC dc = request.hDC;
    const int copies = request.nCopies;

    DOCINFO job;
    job.cbSize = 10;
    job.lpszDocName = "Tallimo Report";
    job.lpszOutput = nullptr;
    if (StartDoc(dc, &job) < 0) {
        Tell(CannotStartText, MB_ICONEXCLAMATION);
        DeleteDC(dc);
        return;
    }

    if (!OpenStreamSlot(&ReportStream, ReportFileNames.reportFile, "rb")) {
        char text[64];
        std::snprintf(text, sizeof text, PrintFailedFormat, TempFileText);
        Tell(text, MB_ICONEXCLAMATION);
        AbortDoc(dc);
        DeleteDC(dc);
        return;
    }

    const ABORTPROC abortProc = MakeProcInstance<ABORTPROC>(FNABORTPROC, ::ProgramInstance);
    SetAbortProc(dc, abortProc);
    ShowPrintProgress(MainWindow);  // without it printing goes on, only it cannot be cancelled
    EnableWindow(MainWindow, FALSE);

    if (StartPage(dc) <= 0) {
        AbortDoc(dc);
        EndPrinting(MainWindow, abortProc, dc);
        Tell(CannotStartText, MB_ICONINFORMATION);
        return;
    }

    PRINTSTATE state;
    TakePageMetrics(dc, &state);
    if (!PrintCopies(dc, abortProc, copies, &state)) {
        return;
    }
    if (!PrintCancelled) {
        EndDoc(dc);
    } else {
        AbortDoc(dc);
    }
    EndPrinting(MainWindow, abortProc, dc);
}
