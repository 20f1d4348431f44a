// Printer device contexts: the text-only part of GDI the report program prints with.
#pragma once

#include "platform/types.h"

namespace platform {

struct DOCINFO {
    short cbSize = 0;
    LPCSTR lpszDocName = nullptr;
    LPCSTR lpszOutput = nullptr;
};

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Printer escape codes returned by the job calls (SP_ERROR and friends are negative).
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

// The abort procedure is called by the layer while it prints; returning FALSE aborts the job.
using ABORTPROC = BOOL (*)(HDC dc, int error);

int StartDoc(HDC dc, const DOCINFO* info);  // > 0: the job id; SP_ERROR on failure
int StartPage(HDC dc);                      // > 0 on success
int EndPage(HDC dc);                        // > 0 on success
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
int SetAbortProc(HDC dc, ABORTPROC proc);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
int GetDeviceCaps(HDC dc, int index);
BOOL DeleteDC(HDC dc);

}  // namespace platform
