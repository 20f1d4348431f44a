// The Qt backend: real windows, real message boxes, the desktop's clipboard, file dialog,
// printers and help window.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend.h"

class QApplication;

namespace platform::qt {

class WindowBridge;
class MessageBoxWindow;
class HelpWindow;

class QtBackend : public Backend {
  public:
    QtBackend(int& argc, char** argv, bool offscreen);
    ~QtBackend() override;

    DWORD NowMs() override;
    DosDate Today() override;
    DosTime TimeOfDay() override;
    bool WaitForInput(std::optional<DWORD> deadlineMs) override;

    void WindowCreated(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void TextChanged(HWND hwnd) override;
    void VisibilityChanged(HWND hwnd) override;
    void StateChanged(HWND hwnd) override;
    void MessageBoxOpened(HWND box, const MessageBoxInfo& info) override;
    void MessageBoxClosed(HWND box, const MessageBoxInfo& info, int answer) override;

    SaveDialogAnswer AskSaveFileName(const OPENFILENAME& request) override;
    PrintDialogAnswer AskPrinter(const PRINTDLG& request) override;

    void ClipboardSet(UINT format, const std::string& bytes, DWORD blockSize) override;
    UINT Exec(const std::string& commandLine, const std::string& dosDirectory) override;
    BOOL Help(const std::string& file, UINT command, DWORD data) override;

    POINT DialogBaseUnits(const std::string& fontName, int pointSize) override;
    POINT ScreenSize() override;

    // For tests and the scenario runner.
    WindowBridge& bridge() { return *bridge_; }
    MessageBoxWindow* OpenMessageBox() const;
    HelpWindow* helpWindow() const;
    // Lets the desktop paint what changed while the program works without waiting for input.
    void PaintNow();
    // For the scenario driver. Lets Qt deliver what it has received and core's focus follow Qt's;
    // true when that posted input.
    bool TakePendingInput();
    // Runs Qt's event loop until input is posted or the deadline (NowMs scale) has come.
    void RunUntil(std::optional<DWORD> deadlineMs);

  protected:
    void InputPosted();
    bool AnyWindowShown() const;

  private:
    void PaintSoon();                 // PaintNow, at most every few tens of milliseconds
    static void RescueViewersSoon();  // desktop::RescueFailedViewers while a viewer may fail

    std::unique_ptr<QApplication> app_;
    QElapsedTimer clock_;
    QElapsedTimer sincePaint_;
    std::unique_ptr<WindowBridge> bridge_;
    std::map<WORD, QPointer<MessageBoxWindow>> boxes_;
    QPointer<HelpWindow> help_;
    std::vector<QEventLoop*> waiting_;  // nested waits, innermost last
    bool inputPosted_ = false;
    bool painting_ = false;
};

}  // namespace platform::qt
