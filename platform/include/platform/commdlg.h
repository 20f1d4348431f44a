// The common dialogs: Save As and Print, with their extended error.
#pragma once

#include "platform/types.h"

namespace platform {

// Carries a Save As or Print request to the platform and brings the answer back in the same
// structure. The caller fills an OPENFILENAME or PRINTDLG, combines the matching OFN_ or PD_ bits
// in Flags and passes its address to GetSaveFileName or PrintDlg. On FALSE, CommDlgExtendedError
// tells a cancel from a failure.
struct OPENFILENAME {
    DWORD lStructSize = 0;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter = nullptr;  // pairs of description and pattern, each ended by a zero,
                                   // the list ended by an empty string
    LPSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;
    LPSTR lpstrFile = nullptr;  // in: initial name; out: the chosen full DOS path
    DWORD nMaxFile = 0;         // size of lpstrFile's buffer, terminating zero included
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;

// The handle members need no initializer: Handle starts at 0, "no handle". A fresh PRINTDLG
// therefore has no owner or DC, and its Flags of 0 equal PD_ALLPAGES.
struct PRINTDLG {
    DWORD lStructSize = 0;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 0;
    HINSTANCE hInstance;
    LPARAM lCustData = 0;
    void* lpfnPrintHook = nullptr;
    void* lpfnSetupHook = nullptr;
    LPCSTR lpPrintTemplateName = nullptr;
    LPCSTR lpSetupTemplateName = nullptr;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};

// Zero is no bit, so Flags & PD_ALLPAGES is 0 whatever Flags holds. All pages are meant when Flags
// & (PD_SELECTION | PD_PAGENUMS), a mask of 0x3, gives 0.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;

BOOL GetSaveFileName(OPENFILENAME* request);
BOOL PrintDlg(PRINTDLG* request);
DWORD CommDlgExtendedError();  // 0: the user cancelled

// These are whole values to compare with ==, not bits: 0xFFFF would match a bit test for each of
// the others.
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_LOADRESFAILURE = 0x0006;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
// The top hex digit gives the group: 1 for printing, 3 for file names, as in 0x3002 >> 12 == 3.
constexpr DWORD PDERR_SETUPFAILURE = 0x1001;
constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
// The chosen path and its zero must fit in nMaxFile: C:\A.TXT needs 9.
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

}  // namespace platform
