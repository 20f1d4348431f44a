// Every dialog the programs ship, shown on the native windows in its own font: each text fits
// its control. A static's text is measured as the control draws it (wrapped at its width unless
// its style keeps it on one line), a button's caption in what its border or check box leaves.
// Texts the programs set later (the report dialog's period modes) are measured after the
// program's own code has set them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common_dialogs.h"
#include "dialog/period_modes.h"
#include "install_resources.h"
#include "platform/backend.h"
#include "platform/win.h"
#include "resources/report_resources.h"
#include "resources/tally_resources.h"
#include "store/report_request.h"
#include "win32_backend.h"

// windows.h names its ANSI functions by macros; these calls are to the layer's own.
#undef CreateDialog
#undef CreateWindow
#undef RegisterClass
#undef DefWindowProc
#undef GetClassInfo
#undef WNDCLASS

namespace platform::win32 {
namespace {

std::wstring TextOf(::HWND control) {
    const int length = ::GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), length + 1)));
    return text;
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) {
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

// The room a control leaves its text, and how the control lays the text out there; false for
// a control that shows no text of its own (frames, icons, group boxes, edits, lists).
bool TextRoom(::HWND control, ::RECT& room, ::UINT& format) {
    wchar_t name[16] = {};
    ::GetClassNameW(control, name, 16);
    const ::LONG style = ::GetWindowLongW(control, GWL_STYLE);
    ::GetClientRect(control, &room);
    if (_wcsicmp(name, L"Static") == 0) {
        switch (style & SS_TYPEMASK) {
            case SS_LEFT:
            case SS_CENTER:
            case SS_RIGHT:
                format = DT_WORDBREAK | DT_EXPANDTABS;
                break;
            case SS_SIMPLE:
            case SS_LEFTNOWORDWRAP:
                format = DT_SINGLELINE | DT_EXPANDTABS;
                break;
            default:
                return false;
        }
        if (style & SS_NOPREFIX) {
            format |= DT_NOPREFIX;
        }
        return true;
    }
    if (_wcsicmp(name, L"Button") != 0) {
        return false;
    }
    format = DT_SINGLELINE;
    switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            // Inside the raised border (and the default button's extra frame).
            ::InflateRect(&room, -2 * ::GetSystemMetrics(SM_CXEDGE),
                          -::GetSystemMetrics(SM_CYEDGE));
            return true;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            // Right of the box and the gap after it.
            room.left += ::GetSystemMetrics(SM_CXMENUCHECK) + ::GetSystemMetrics(SM_CXEDGE);
            return true;
        default:
            return false;
    }
}

// The texts inside `dialog` (a native window) that were measured, and those of them that do not
// fit: one line per control, with the room it has and the room its text needs.
struct Fit {
    int measured = 0;
    std::vector<std::string> clipped;
};

Fit FitOfTexts(::HWND dialog) {
    std::vector<::HWND> controls;
    ::EnumChildWindows(
        dialog,
        [](::HWND child, ::LPARAM list) -> ::BOOL {
            reinterpret_cast<std::vector<::HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<::LPARAM>(&controls));
    Fit fit;
    for (::HWND control : controls) {
        const std::wstring text = TextOf(control);
        ::RECT room{};
        ::UINT format = 0;
        if (text.empty() || !TextRoom(control, room, format)) {
            continue;
        }
        const int width = room.right - room.left;
        const int height = room.bottom - room.top;
        ::RECT needed{0, 0, width, 0};
        ::HDC dc = ::GetDC(control);
        ::HGDIOBJ old = ::SelectObject(
            dc, reinterpret_cast<::HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, format | DT_CALCRECT);
        ::SelectObject(dc, old);
        ::ReleaseDC(control, dc);
        ++fit.measured;
        if (needed.right > width || needed.bottom > height) {
            fit.clipped.push_back(
                "control " + std::to_string(::GetDlgCtrlID(control)) + " \"" + Narrow(text) +
                "\": has " + std::to_string(width) + "x" + std::to_string(height) + ", needs " +
                std::to_string(needed.right) + "x" + std::to_string(needed.bottom));
        }
    }
    return fit;
}

// Every text inside `dialog` was measured, and fits.
void ExpectAllTextsFit(::HWND dialog) {
    const Fit fit = FitOfTexts(dialog);
    EXPECT_GT(fit.measured, 0) << "no text measured";
    EXPECT_THAT(fit.clipped, ::testing::IsEmpty());
}

// The face the dialog's controls are shown in, for the failure's message.
std::string FaceOf(::HWND dialog) {
    ::HWND control = ::GetWindow(dialog, GW_CHILD);
    ::HFONT font = control != nullptr
                       ? reinterpret_cast<::HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0))
                       : nullptr;
    ::HDC dc = ::GetDC(dialog);
    ::HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    ::SelectObject(dc, old);
    ::ReleaseDC(dialog, dc);
    return Narrow(face);
}

BOOL CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

const DialogTemplate& InstallDialogResource() {
    static const DialogTemplate t = install::MakeDriveDialogTemplate();
    return t;
}

struct Shipped {
    const char* program;
    const DialogTemplate& (*resource)();
};

const Shipped kShipped[] = {
    {"report", ReportDialogResource}, {"report", PrintProgressResource},
    {"report", PrintDialogResource},  {"install", InstallDialogResource},
    {"tally", CountDialogResource},   {"tally", SeriesDialogResource},
    {"tally", SeriesEditorResource},  {"tally", ChartWindowResource},
};

// A shipped dialog made by the layer's dialog manager and shown on the native windows; a
// dialog that lives inside its program's main window (WS_CHILD) gets a window to live in.
class Win32DialogTextFitTest : public ::testing::Test {
  protected:
    void SetUp() override { SetBackend(&backend_); }
    void TearDown() override {
        if (dialog_) {
            DestroyWindow(dialog_);
        }
        if (host_) {
            DestroyWindow(host_);
        }
        SetBackend(nullptr);
    }

    // The native window of `resource` as the program shows it.
    ::HWND Show(const Shipped& shipped) {
        DialogTemplate t = shipped.resource();
        t.name = std::string("FIT_") + shipped.program + "_" + t.name;
        RegisterDialogTemplate(t);
        HWND parent{};
        if (t.style & WS_CHILD) {
            WNDCLASS host;
            host.lpfnWndProc = HostProc;
            host.lpszClassName = "TextFitHost";
            WNDCLASS known;
            if (!GetClassInfo(HINSTANCE{}, host.lpszClassName, &known)) {
                RegisterClass(&host);
            }
            host_ = CreateWindow(host.lpszClassName, "Host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                                 HWND{}, HMENU{}, HINSTANCE{}, nullptr);
            ShowWindow(host_, SW_SHOWNORMAL);
            parent = host_;
        }
        dialog_ = CreateDialog(HINSTANCE{}, t.name.c_str(), parent, PlainDialogProc);
        if (!dialog_) {
            return nullptr;
        }
        ShowWindow(dialog_, SW_SHOWNORMAL);
        backend_.TakePendingInput();
        return backend_.windows().NativeOf(dialog_);
    }

    Win32Backend backend_;
    HWND host_{};
    HWND dialog_{};
};

TEST_F(Win32DialogTextFitTest, EveryTextOfEveryShippedDialogFitsItsControl) {
    for (const Shipped& shipped : kShipped) {
        const DialogTemplate& t = shipped.resource();
        SCOPED_TRACE(std::string(shipped.program) + " " + t.name + " (" + t.fontName + " " +
                     std::to_string(t.pointSize) + ")");
        ::HWND native = Show(shipped);
        ASSERT_NE(native, nullptr);
        SCOPED_TRACE("shown in " + FaceOf(native));
        ExpectAllTextsFit(native);
        DestroyWindow(dialog_);
        dialog_ = HWND{};
        if (host_) {
            DestroyWindow(host_);
            host_ = HWND{};
        }
    }
}

TEST_F(Win32DialogTextFitTest, TheReportDialogsTextsFitInEveryPeriodMode) {
    ::HWND native = Show({"report", ReportDialogResource});
    ASSERT_NE(native, nullptr);
    SCOPED_TRACE("shown in " + FaceOf(native));
    for (ReportPeriod period :
         {ReportPeriod::OneMonth, ReportPeriod::MultipleMonths, ReportPeriod::DateRange}) {
        SCOPED_TRACE("period " + std::to_string(static_cast<int>(period)));
        ShowPeriodMode(dialog_, period);
        backend_.TakePendingInput();
        ExpectAllTextsFit(native);
    }
}

// The Print dialog's template is made into a dialog by the system's dialog manager (PrintDlg
// takes it as a template in memory), with the same face.
TEST_F(Win32DialogTextFitTest, ThePrintTemplateAsTheSystemShowsIt) {
    const std::vector<::WORD> memory = MemoryTemplate(PrintDialogResource());
    ::HWND dialog = ::CreateDialogIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<const ::DLGTEMPLATE*>(memory.data()), nullptr,
        [](::HWND, ::UINT message, ::WPARAM, ::LPARAM) -> ::INT_PTR {
            return message == WM_INITDIALOG ? TRUE : FALSE;
        },
        0);
    ASSERT_NE(dialog, nullptr);
    SCOPED_TRACE("shown in " + FaceOf(dialog));
    ExpectAllTextsFit(dialog);
    ::DestroyWindow(dialog);
}

}  // namespace
}  // namespace platform::win32
