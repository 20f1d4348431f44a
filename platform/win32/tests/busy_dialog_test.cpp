// A program's window on the native desktop while it is busy: a status line that replaces other
// controls stays on the screen, with its text, while the program works without returning to the
// message loop; and while a system dialog (Save As) is open over it, it stays disabled behind it.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/win.h"
#include "win32_backend.h"

// windows.h names its ANSI functions by macros; these calls are to the layer's own.
#undef CreateDialog
#undef SetDlgItemText
#undef SetWindowText
#undef OPENFILENAME

namespace platform::win32 {
namespace {

constexpr int kFrame = 104;
constexpr int kPrompt = 105;
constexpr int kEntry = 106;
constexpr int kStatus = 440;

// What the timer below saw inside the Save As dialog's own message loop.
struct InsideSaveAs {
    HWND program{};
    ::HWND owner = nullptr;
    bool changed = false;
    bool ownerEnabled = true;
    bool ownerInFront = true;
};
InsideSaveAs* inside = nullptr;

// The system's dialog open in this thread (it is the active window while it is up).
::HWND OpenSystemDialog() {
    ::HWND active = ::GetActiveWindow();
    wchar_t name[16] = {};
    ::GetClassNameW(active, name, 16);
    return std::wstring(name) == L"#32770" ? active : nullptr;
}

void CALLBACK WhileSaveAsIsOpen(::HWND, ::UINT, ::UINT_PTR timer, ::DWORD) {
    ::HWND dialog = OpenSystemDialog();
    if (dialog == nullptr || inside == nullptr) {
        return;  // not up yet
    }
    if (!inside->changed) {
        // The program changes its window meanwhile (a timer of its own, say).
        SetWindowText(inside->program, "Busy, saving");
        inside->changed = true;
        inside->ownerEnabled = ::IsWindowEnabled(inside->owner) != FALSE;
        inside->ownerInFront = ::GetForegroundWindow() == inside->owner;
        return;
    }
    ::KillTimer(nullptr, timer);
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// A dialog laid out as the installer's: a frame holding a prompt and an entry field, and a hidden
// status line in the same place.
class Win32BusyDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetBackend(&backend_);
        DialogTemplate t;
        t.name = "D_BUSY";
        t.caption = "Busy";
        t.fontName = "MS Sans Serif";
        t.pointSize = 8;
        t.x = 20;
        t.y = 20;
        t.cx = 214;
        t.cy = 70;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        t.controls = {
            ControlTemplate{kFrame, ControlKind::Frame, "", 11, 10, 192, 45, SS_BLACKFRAME},
            ControlTemplate{kPrompt, ControlKind::Static, "Please enter the directory:", 15, 14,
                            180, 8, SS_LEFT},
            ControlTemplate{kStatus, ControlKind::Static, "status", 21, 26, 180, 8, SS_LEFT, true},
            ControlTemplate{kEntry, ControlKind::Edit, "C:\\TALLIMO", 60, 26, 90, 12,
                            WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        };
        RegisterDialogTemplate(t);
        dialog_ = CreateDialog(nullptr, "D_BUSY", HWND{}, PlainDialogProc);
        ASSERT_TRUE(dialog_);
        ShowWindow(dialog_, SW_SHOWNORMAL);
        backend_.TakePendingInput();
        status_ = backend_.windows().NativeOf(GetDlgItem(dialog_, kStatus));
        ASSERT_NE(status_, nullptr);
        ASSERT_TRUE(::IsWindowVisible(backend_.windows().NativeOf(dialog_)))
            << "needs a desktop (DISPLAY under Wine)";
    }
    void TearDown() override {
        DestroyWindow(dialog_);
        SetBackend(nullptr);
    }

    void ShowStatus(const char* text) {
        ShowWindow(GetDlgItem(dialog_, kPrompt), SW_HIDE);
        ShowWindow(GetDlgItem(dialog_, kEntry), SW_HIDE);
        ShowWindow(GetDlgItem(dialog_, kStatus), SW_SHOW);
        SetDlgItemText(dialog_, kStatus, text);
        RedrawWindow(dialog_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    // The part of the status line its painting reaches, in its client coordinates: what
    // overlapping windows above it leave of it (nothing: an empty rectangle).
    ::RECT PaintableOfStatus() const {
        ::HDC dc = ::GetDC(status_);
        ::RECT clip{};
        if (::GetClipBox(dc, &clip) == NULLREGION) {
            clip = ::RECT{};
        }
        ::ReleaseDC(status_, dc);
        return clip;
    }

    ::RECT ClientOfStatus() const {
        ::RECT client{};
        ::GetClientRect(status_, &client);
        return client;
    }

    Win32Backend backend_;
    HWND dialog_{};
    ::HWND status_ = nullptr;
};

TEST_F(Win32BusyDialogTest, WhatTheProgramAsksToBePaintedNowIsPaintedAtOnce) {
    ShowStatus("Copying TALLO.EXE ...");
    // Nothing waits for the message loop, which a busy program does not reach.
    EXPECT_FALSE(::GetUpdateRect(status_, nullptr, FALSE));
    EXPECT_FALSE(::GetUpdateRect(backend_.windows().NativeOf(dialog_), nullptr, FALSE));
}

TEST_F(Win32BusyDialogTest, TheFrameAroundTheStatusLineDoesNotHideIt) {
    ShowStatus("       All files copied.");
    backend_.TakePendingInput();
    EXPECT_TRUE(::IsWindowVisible(status_));
    const ::RECT client = ClientOfStatus();
    const ::RECT paintable = PaintableOfStatus();
    // The whole line (a static may paint through its parent's clipping, which reaches further).
    EXPECT_LE(paintable.left, client.left);
    EXPECT_LE(paintable.top, client.top);
    EXPECT_GE(paintable.right, client.right);
    EXPECT_GE(paintable.bottom, client.bottom);
}

TEST_F(Win32BusyDialogTest, ASaveAsDialogKeepsTheProgramsWindowDisabledBehindIt) {
    char file[260] = "REPORT.TXT";
    OPENFILENAME request;
    request.lStructSize = sizeof request;
    request.hwndOwner = dialog_;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    InsideSaveAs seen;
    seen.program = dialog_;
    seen.owner = backend_.windows().NativeOf(dialog_);
    inside = &seen;
    ::SetTimer(nullptr, 0, 100, WhileSaveAsIsOpen);
    const SaveDialogAnswer answer = backend_.AskSaveFileName(request);
    inside = nullptr;
    EXPECT_EQ(answer.kind, SaveDialogAnswer::Cancelled);
    ASSERT_TRUE(seen.changed) << "the Save As dialog never came up";
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_FALSE(seen.ownerInFront);
    // Closed, the program's window takes input again.
    EXPECT_TRUE(::IsWindowEnabled(seen.owner));
}

}  // namespace
}  // namespace platform::win32
