#include "conversation_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "installer_state.h"
#include "platform/win.h"

namespace install::testing {

using namespace platform;

// The old backend is saved before this one is installed and put back by the destructor, so nested
// instances must end in reverse order.
ConversationBackend::ConversationBackend() : previous_(CurrentBackend()) {
    SetBackend(this);
}

ConversationBackend::~ConversationBackend() {
    SetBackend(previous_);
}

// Message boxes come before the clock, so no time passes while one is open. One call answers one
// box at most.
bool ConversationBackend::WaitForInput(std::optional<DWORD> deadlineMs) {
    for (HWND window : TopLevelWindows()) {
        const WindowView view = DescribeWindow(window);
        if (!view.messageBox) {
            continue;
        }
        int answer = IDOK;
        // Plain OK boxes are clicked away without using up an answer, so the queue holds entries
        // for real questions only.
        if ((view.messageBox->type & MB_TYPEMASK) != MB_OK) {
            if (answers.empty()) {
                ADD_FAILURE() << "a question nobody answers: " << view.messageBox->text;
                return false;
            }
            answer = answers.front();
            answers.pop_front();
        }
        return input::Click(GetDlgItem(window, answer));
    }
    if (deadlineMs) {
        // A deadline already passed must not turn the clock back.
        now = std::max(now, *deadlineMs);
        return true;
    }
    return false;
}

void ConversationBackend::MessageBoxOpened(HWND, const MessageBoxInfo& info) {
    OpenedBox box;
    box.info = info;
    box.atMs = now;
    box.ownerVisible = IsWindowVisible(info.owner) != FALSE;
    for (int id : {IDC_ENTER_TEXT, IDC_PLACE_TEXT, IDC_TARGET}) {
        box.entryViewShown.push_back(DescribeWindow(GetDlgItem(info.owner, id)).visible);
    }
    // Stored inverted, so four true values mean the entry view is fully shown.
    box.entryViewShown.push_back(!DescribeWindow(GetDlgItem(info.owner, IDC_STATUS)).visible);
    boxes.push_back(box);
}

void ConversationBackend::TextChanged(HWND window) {
    const WindowView view = DescribeWindow(window);
    if (view.id == IDC_STATUS) {
        statuses.emplace_back(view.text, now);
    }
}

UINT ConversationBackend::Exec(const std::string& commandLine, const std::string&) {
    execs.emplace_back(commandLine, now);
    if (onExec) {
        onExec(commandLine);
    }
    // WinExec reports success by a value above 31.
    return 33;
}

namespace {

std::map<WORD, ShellLog*>& ShellLogs() {
    static std::map<WORD, ShellLog*> logs;
    return logs;
}

std::string AtomName(ATOM atom) {
    char name[256] = "";
    GlobalGetAtomName(atom, name, sizeof name);
    return name;
}

LRESULT StandInShellProc(HWND shell, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until CreateStandInShell has registered the log this yields null; only the DDE branches use
    // the pointer.
    ShellLog* log = ShellLogs()[shell.value];
    const HWND client(wParam);
    switch (message) {
        case WM_DDE_INITIATE:
            if (AtomName(LOWORD(lParam)) == "PROGMAN" && AtomName(HIWORD(lParam)) == "PROGMAN") {
                log->events.push_back("initiate");
                log->clients.push_back(client);
                // The answer's atoms are the shell's own; the client deletes them.
                SendMessage(client, WM_DDE_ACK, shell.value,
                            MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
            }
            return 0;
        case WM_DDE_EXECUTE: {
            HGLOBAL block(HIWORD(lParam));
            const char* command = static_cast<const char*>(GlobalLock(block));
            log->events.push_back(std::string("execute ") + (command != nullptr ? command : "?"));
            GlobalUnlock(block);
            // Posted rather than sent, so the client gets the acknowledgement from its message
            // queue, with the command block's handle.
            PostMessage(client, WM_DDE_ACK, shell.value, MAKELPARAM(0x8000, block.value));
            return 0;
        }
        case WM_DDE_TERMINATE:
            log->events.push_back("terminate");
            return 0;
        default:
            return DefWindowProc(shell, message, wParam, lParam);
    }
}

}  // namespace

HWND CreateStandInShell(ShellLog* log) {
    WNDCLASS wc;
    wc.lpfnWndProc = StandInShellProc;
    wc.lpszClassName = "StandInShell";
    RegisterClass(&wc);  // the second time fails harmlessly
    HWND shell = CreateWindow("StandInShell", "Program Manager", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                              nullptr, 0, HINSTANCE{}, nullptr);
    // Only the pointer is kept, so the log must outlive the shell's messages.
    ShellLogs()[shell.value] = log;
    return shell;
}

}  // namespace install::testing
