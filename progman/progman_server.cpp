/*
 * Serves DDE conversations through one window procedure and passes each execute's text to the
 * ProgramGroups it was given. An initiate that names the service puts the client window on a list;
 * execute and terminate messages from windows not on it are dropped. The list, the groups pointer
 * and the on-demand flag are one static state, which CreateProgmanServer fills before its window
 * exists. On demand, the end of the last conversation or the idle timer destroys the window, and
 * WM_DESTROY then posts the quit that ends the message loop.
 */
#include "progman_server.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win.h"

namespace progman {

using namespace platform;

namespace {

// Must stay in capitals: NamesService upper-cases only the name it is given before comparing.
constexpr const char kService[] = "PROGMAN";
// Started on demand, the shell serves until its last conversation has ended, or until a minute
// has passed without one.
constexpr UINT kIdleTimer = 1;
constexpr UINT kIdleMs = 60000;

struct ServerState {
    // Not owned, so it must outlive the window; while null, each execute is answered negatively.
    ProgramGroups* groups = nullptr;
    bool onDemand = false;
    std::vector<HWND> clients;  // the open conversations
};

ServerState& Server() {
    static ServerState state;
    return state;
}

// An atom of 0 asks every server; otherwise it must name ours, in any case.
bool NamesService(ATOM atom) {
    if (atom == 0) {
        return true;
    }
    char name[256] = "";
    GlobalGetAtomName(atom, name, sizeof name);
    const std::string given = name;
    // The lengths are compared first because std::equal runs over the length of the given name and
    // would pass the end of a shorter kService.
    return given.size() == std::strlen(kService) &&
           std::equal(given.begin(), given.end(), kService, [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

bool InConversation(HWND client) {
    const auto& clients = Server().clients;
    return std::find(clients.begin(), clients.end(), client) != clients.end();
}

// The command text of an execute block, never read past the block's end.
std::string CommandOf(HGLOBAL block) {
    const DWORD size = GlobalSize(block);
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes == nullptr) {
        return "";
    }
    std::string command(bytes, strnlen(bytes, size));
    GlobalUnlock(block);
    return command;
}

}  // namespace

LRESULT ProgmanServerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The sender's window in the DDE messages; in WM_TIMER the same parameter is the timer's id.
    const HWND client(wParam);
    switch (message) {
        case WM_DDE_INITIATE:
            if (client == window || !NamesService(LOWORD(lParam)) ||
                !NamesService(HIWORD(lParam))) {
                return 0;
            }
            // A client that initiates twice is acknowledged twice but listed once, so a single
            // terminate ends its conversation.
            if (!InConversation(client)) {
                Server().clients.push_back(client);
            }
            // The idle minute only covers the wait for a first conversation; after that the last
            // terminate ends the server.
            KillTimer(window, kIdleTimer);
            // The answer's atoms are ours to add and the client's to delete.
            SendMessage(client, WM_DDE_ACK, window.value,
                        MAKELPARAM(GlobalAddAtom(kService), GlobalAddAtom(kService)));
            return 0;
        case WM_DDE_EXECUTE: {
            const HGLOBAL block(HIWORD(lParam));
            if (!InConversation(client)) {
                return 0;
            }
            // The commands run before the answer is posted, so a positive acknowledgement means
            // the groups are already changed.
            const bool done =
                Server().groups != nullptr && Server().groups->Execute(CommandOf(block));
            // The block goes back with the answer; the client frees it.
            PostMessage(client, WM_DDE_ACK, window.value,
                        MAKELPARAM(done ? kAckPositive : 0, block.value));
            return 0;
        }
        case WM_DDE_TERMINATE:
            if (InConversation(client)) {
                // Taken off the list before the answering terminate is posted, so a repeated one
                // from this client gets no reply.
                std::erase(Server().clients, client);
                PostMessage(client, WM_DDE_TERMINATE, window.value, 0);
                if (Server().onDemand && Server().clients.empty()) {
                    DestroyWindow(window);
                }
            }
            return 0;
        case WM_TIMER:
            if (wParam == kIdleTimer && Server().onDemand && Server().clients.empty()) {
                DestroyWindow(window);
            }
            return 0;
        case WM_DESTROY:
            if (Server().onDemand) {
                PostQuitMessage(0);
            }
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

HWND CreateProgmanServer(HINSTANCE instance, ProgramGroups* groups, bool onDemand) {
    // A second call replaces this state for the whole process, with an empty list of
    // conversations.
    Server() = ServerState{groups, onDemand, {}};
    WNDCLASS wc;
    wc.lpfnWndProc = ProgmanServerProc;
    wc.hInstance = instance;
    wc.lpszClassName = kServerClass;
    if (RegisterClass(&wc) == 0) {
        return nullptr;
    }
    const HWND window =
        CreateWindow(kServerClass, "Program Manager", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, 0, instance, nullptr);
    if (window && onDemand) {
        SetTimer(window, kIdleTimer, kIdleMs, nullptr);
    }
    return window;
}

}  // namespace progman
