/*
 * Plays the server side of a DDE conversation in a window and logs both directions. Messages enter
 * through a static window procedure, which passes them to the current instance by way of one
 * global pointer. The handler reads the client's window from the message, writes the request and
 * the reply to the transcript, and only then sends or posts the reply. The initiate request is the
 * one step that depends on the answering flag; execute and terminate are answered regardless of
 * it.
 */
#include "scenario/progman_standin.h"

#include <strings.h>

#include <cstring>

#include "platform/backend.h"
#include "scenario/window_events.h"

namespace platform::scenario {
namespace {

constexpr const char* kService = "PROGMAN";
constexpr WORD kAckPositive = 0x8000;  // fAck: the command was carried out

// The instance that Proc serves. Constructing a second one redirects the messages of both windows
// to it.
ProgmanStandIn* g_standIn = nullptr;

bool NamesService(ATOM atom) {
    if (atom == 0) {
        return true;  // a wildcard asks every server
    }
    // Zeroed, so a lookup that writes nothing leaves an empty name, which does not match. The
    // comparison ignores ASCII case.
    char name[256] = {};
    GlobalGetAtomName(atom, name, sizeof name);
    return strcasecmp(name, kService) == 0;
}

// The command text of a DDE execute block.
std::string CommandOf(HGLOBAL block) {
    // The block's size bounds the search for the terminator, since the text may be shorter than
    // the block or fill it without a zero.
    DWORD size = GlobalSize(block);
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes == nullptr) {
        return "";
    }
    std::string command(bytes, strnlen(bytes, size));
    GlobalUnlock(block);
    return command;
}

}  // namespace

ProgmanStandIn::ProgmanStandIn(Transcript& transcript, bool answering)
    : transcript_(transcript), answering_(answering) {
    WNDCLASS wc;
    wc.lpfnWndProc = &ProgmanStandIn::Proc;
    wc.hInstance = ProgramInstance();
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);
    // Set before CreateWindow, so messages that arrive during creation already reach Handle.
    // window_ has no value at that point, which is why Handle works with its hwnd parameter.
    g_standIn = this;
    window_ = CreateWindow(kClassName, "Program Manager", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                           nullptr, 0, ProgramInstance(), nullptr);
}

ProgmanStandIn::~ProgmanStandIn() {
    // A later instance may have taken the pointer over; it must keep receiving its messages.
    if (g_standIn == this) {
        g_standIn = nullptr;
    }
}

LRESULT ProgmanStandIn::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_standIn == nullptr) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return g_standIn->Handle(hwnd, message, wParam, lParam);
}

void ProgmanStandIn::Record(const char* call, HWND from, HWND to, const std::string* command) {
    JsonValue::Object fields{
        {"call", call}, {"from", WindowNameOrNull(from)}, {"to", WindowNameOrNull(to)}};
    // No pointer leaves the field out, while an empty command is still recorded as "".
    if (command != nullptr) {
        fields.emplace_back("command", *command);
    }
    transcript_.Write("dde", std::move(fields));
}

LRESULT ProgmanStandIn::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND client{wParam};
    switch (message) {
        case WM_DDE_INITIATE:
            // The window may see its own broadcast, hence the test for itself. The low word names
            // the application and the high word the topic; both must match or be wildcards.
            if (!answering_ || client == hwnd || !NamesService(LOWORD(lParam)) ||
                !NamesService(HIWORD(lParam))) {
                return 0;
            }
            // Both events are written before the send, because the client runs inside SendMessage
            // and anything it records then has to follow them.
            Record("initiate", client, hwnd);
            Record("ack", hwnd, client);
            // The client deletes the atoms of the answer once it has read them.
            SendMessage(client, WM_DDE_ACK, hwnd.value,
                        MAKELPARAM(GlobalAddAtom(kService), GlobalAddAtom(kService)));
            return 0;
        case WM_DDE_EXECUTE: {
            HGLOBAL block{HIWORD(lParam)};
            // The text is copied out first: the acknowledgement returns the block to the client,
            // which may then free it.
            std::string command = CommandOf(block);
            Record("execute", client, hwnd, &command);
            Record("ack", hwnd, client);
            PostMessage(client, WM_DDE_ACK, hwnd.value, MAKELPARAM(kAckPositive, block.value));
            return 0;
        }
        case WM_DDE_TERMINATE:
            Record("terminate", client, hwnd);
            Record("terminate", hwnd, client);
            PostMessage(client, WM_DDE_TERMINATE, hwnd.value, 0);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::scenario
