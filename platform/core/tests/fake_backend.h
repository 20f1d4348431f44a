// A small backend for core's tests: time that the test moves, a script of steps that
// WaitForInput runs one at a time, recorded notifications and queued common-dialog answers.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::testing {

struct Notification {
    std::string what;  // created, destroyed, text, visibility, state, boxopened, boxclosed
    HWND hwnd;
    int answer = 0;  // boxclosed
};

struct ClipboardEvent {
    UINT format;
    std::string bytes;
    DWORD size;
};

struct ExecEvent {
    std::string commandLine, directory;
};

struct HelpEvent {
    std::string file;
    UINT command;
    DWORD data;
};

class FakeBackend : public Backend {
  public:
    DWORD now = 1000;
    // Each WaitForInput of GetMessage runs the next step; with none left it says no input will
    // ever come. A peek (deadline now) runs steps only when `stepsOnPeek` is set.
    std::deque<std::function<void()>> steps;
    bool stepsOnPeek = false;
    std::vector<std::optional<DWORD>> waits;  // the deadlines WaitForInput was given
    int peeks = 0;

    std::vector<Notification> notifications;
    std::vector<MessageBoxInfo> boxes;
    std::function<void(HWND box)> onMessageBox;  // e.g. a click on one of its buttons

    std::deque<SaveDialogAnswer> saveAnswers;
    std::vector<OPENFILENAME> saveRequests;
    std::vector<std::string> saveInitialNames;  // what lpstrFile held when the dialog opened
    std::deque<PrintDialogAnswer> printAnswers;
    std::vector<PRINTDLG> printRequests;

    std::vector<ClipboardEvent> clipboard;
    std::vector<ExecEvent> execs;
    std::vector<HelpEvent> helps;
    UINT execResult = 33;

    DosDate today{1996, 2, 15, 4};
    DosTime timeOfDay{10, 30, 0, 0};
    DWORD version = 0x0A03;
    WORD ctl3dVersion = 0x0204;
    bool ctl3dRegisters = true;
    POINT baseUnits{8, 16};

    // A step that lets time pass up to the deadline GetMessage waits for (or by `ms`).
    void Wait(DWORD ms) {
        steps.push_back([this, ms] { now += ms; });
    }
    void Then(std::function<void()> step) { steps.push_back(std::move(step)); }

    int Count(const std::string& what, HWND hwnd = HWND{}) const {
        int count = 0;
        for (const Notification& n : notifications) {
            if (n.what == what && (!hwnd || n.hwnd == hwnd)) {
                ++count;
            }
        }
        return count;
    }

    DWORD NowMs() override { return now; }
    DosDate Today() override { return today; }
    DosTime TimeOfDay() override { return timeOfDay; }

    bool WaitForInput(std::optional<DWORD> deadline) override {
        bool peek = deadline && *deadline == now;
        if (peek) {
            ++peeks;
            if (!stepsOnPeek) {
                return !steps.empty();
            }
        } else {
            waits.push_back(deadline);
        }
        if (steps.empty()) {
            return false;
        }
        std::function<void()> step = std::move(steps.front());
        steps.pop_front();
        step();
        return true;
    }

    void WindowCreated(HWND hwnd) override { notifications.push_back({"created", hwnd}); }
    void WindowDestroyed(HWND hwnd) override { notifications.push_back({"destroyed", hwnd}); }
    void TextChanged(HWND hwnd) override { notifications.push_back({"text", hwnd}); }
    void VisibilityChanged(HWND hwnd) override { notifications.push_back({"visibility", hwnd}); }
    void StateChanged(HWND hwnd) override { notifications.push_back({"state", hwnd}); }
    void MessageBoxOpened(HWND box, const MessageBoxInfo& info) override {
        notifications.push_back({"boxopened", box});
        boxes.push_back(info);
        if (onMessageBox) {
            onMessageBox(box);
        }
    }
    void MessageBoxClosed(HWND box, const MessageBoxInfo&, int answer) override {
        notifications.push_back({"boxclosed", box, answer});
    }

    SaveDialogAnswer AskSaveFileName(const OPENFILENAME& request) override {
        saveRequests.push_back(request);
        saveInitialNames.push_back(request.lpstrFile ? request.lpstrFile : "");
        if (saveAnswers.empty()) {
            return {};
        }
        SaveDialogAnswer answer = std::move(saveAnswers.front());
        saveAnswers.pop_front();
        return answer;
    }
    PrintDialogAnswer AskPrinter(const PRINTDLG& request) override {
        printRequests.push_back(request);
        if (printAnswers.empty()) {
            return {};
        }
        PrintDialogAnswer answer = std::move(printAnswers.front());
        printAnswers.pop_front();
        return answer;
    }

    void ClipboardSet(UINT format, const std::string& bytes, DWORD size) override {
        clipboard.push_back({format, bytes, size});
    }
    UINT Exec(const std::string& commandLine, const std::string& directory) override {
        execs.push_back({commandLine, directory});
        return execResult;
    }
    BOOL Help(const std::string& file, UINT command, DWORD data) override {
        helps.push_back({file, command, data});
        return TRUE;
    }

    bool AnotherCopyRunning(const std::string&) override { return false; }
    DWORD Version() override { return version; }
    WORD Ctl3dVersion() override { return ctl3dVersion; }
    bool Ctl3dRegisterSucceeds() override { return ctl3dRegisters; }
    POINT DialogBaseUnits(const std::string&, int) override { return baseUnits; }
    POINT ScreenSize() override { return {1024, 768}; }
};

}  // namespace platform::testing
