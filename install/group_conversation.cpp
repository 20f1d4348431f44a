/*
 * Runs the exchange with the shell as a small state machine driven by window messages.
 * StartGroupConversation broadcasts an initiate; an answer enters OnDdeAck, which records the
 * sender and posts the command, and the next ack from that sender finishes and ends the installer.
 * Without an answer, OnConversationTimer steps through the attempts until NoAnswer gives up.
 * Progress is kept in the shared installer state, so targetPath must be settled and attempt must
 * be 1 before the start.
 */
#include "group_conversation.h"

#include <cstring>
#include <string>

#include "group_command.h"
#include "install_dialog.h"
#include "installer_state.h"
#include "installer_ui.h"
#include "platform/win.h"

namespace install {

using namespace platform;

namespace {

// The waits share this id and follow one another; unanswered, they add up to 2000 + 4000 + 2000 =
// 8000 ms.
constexpr UINT kConversationTimer = 100;
constexpr UINT kFirstWaitMs = 2000;
constexpr UINT kStartupWaitMs = 4000;  // for progman.exe to come up
constexpr UINT kLastWaitMs = 2000;

// Our atoms serve both broadcasts; they go once no further broadcast will be sent.
void ReleaseBroadcastAtoms() {
    // Zeroing each atom allows a second call: after the second broadcast has released them,
    // NoAnswer comes through here again and deletes nothing.
    if (installer.applicationAtom != 0) {
        GlobalDeleteAtom(installer.applicationAtom);
        installer.applicationAtom = 0;
    }
    if (installer.topicAtom != 0) {
        GlobalDeleteAtom(installer.topicAtom);
        installer.topicAtom = 0;
    }
}

// The atoms may still be held here, as when the first wait's timer could not be set.
void NoAnswer(HWND dialog) {
    ReleaseBroadcastAtoms();
    ReportNoProgramManager(dialog);
    EndInstaller();
}

// The answer arrives nested inside the broadcast, so serverWindow tells whether one came.
bool BroadcastInitiate(HWND dialog) {
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, dialog.value,
                MAKELPARAM(installer.applicationAtom, installer.topicAtom));
    return static_cast<bool>(installer.serverWindow);
}

// With no tick to move it on, the dialog would wait for ever, so a failed SetTimer counts as no
// answer at once.
void StartConversationTimer(HWND dialog, UINT elapseMs) {
    installer.timerActive = true;
    if (SetTimer(dialog, kConversationTimer, elapseMs, nullptr) == 0) {
        installer.timerActive = false;
        NoAnswer(dialog);
    }
}

// When the answer came inside the first broadcast no timer was started, and timerActive makes this
// do nothing.
void StopConversationTimer(HWND dialog) {
    if (installer.timerActive) {
        KillTimer(dialog, kConversationTimer);
        installer.timerActive = false;
    }
}

// The atoms that come with an answer to the initiate are the answerer's to give and ours to
// delete.
void DeleteAnswerAtoms(LPARAM lParam) {
    char application[1000];
    char topic[512];
    GlobalGetAtomName(LOWORD(lParam), application, sizeof application);
    GlobalGetAtomName(HIWORD(lParam), topic, sizeof topic);
    // The low word is the application and the high word the topic, as in the initiate.
    GlobalDeleteAtom(LOWORD(lParam));
    GlobalDeleteAtom(HIWORD(lParam));
}

void PostGroupCommand(HWND dialog) {
    const std::string command = BuildGroupCommand(installer.targetPath);
    // One byte more than the text, for the closing zero that memcpy brings along.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE, command.size() + 1);
    if (!block) {
        StopConversationTimer(dialog);
        NoAnswer(dialog);
        return;
    }
    void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
        GlobalFree(block);
        StopConversationTimer(dialog);
        NoAnswer(dialog);
        return;
    }
    std::memcpy(bytes, command.c_str(), command.size() + 1);
    GlobalUnlock(block);
    // The post returns before the receiver has read the block, so it is kept until the
    // acknowledgement, when FinishConversation frees it.
    installer.commandBlock = block;
    // A running timer is left alone: its tick finds serverWindow set and does nothing.
    PostMessage(installer.serverWindow, WM_DDE_EXECUTE, dialog.value, MAKELPARAM(0, block.value));
}

void FinishConversation(HWND dialog) {
    SetStatus(dialog, "Creating Tallimo program group ...");
    GlobalFree(installer.commandBlock);
    installer.commandBlock = nullptr;
    PostMessage(installer.serverWindow, WM_DDE_TERMINATE, dialog.value, 0);
    ShowWindow(dialog, SW_HIDE);
    StopConversationTimer(dialog);
    ShowCompletion(dialog);
    EndInstaller();
}

}  // namespace

void StartGroupConversation(HWND dialog) {
    installer.applicationAtom = GlobalAddAtom("PROGMAN");
    // The same string gives the same atom with its count raised, so each field owns one reference
    // and each is deleted once.
    installer.topicAtom = GlobalAddAtom("PROGMAN");
    // Set before the broadcast, because the answer arrives while SendMessage is still running and
    // OnDdeAck ignores it in state None.
    installer.conversationState = ConversationState::Initiated;
    if (BroadcastInitiate(dialog)) {
        ReleaseBroadcastAtoms();
        return;
    }
    StartConversationTimer(dialog, kFirstWaitMs);
}

BOOL OnDdeAck(HWND dialog, HWND sender, LPARAM lParam) {
    switch (installer.conversationState) {
        case ConversationState::Initiated:
            installer.serverWindow = sender;
            SetStatus(dialog, "Creating Tallimo program group ...");
            DeleteAnswerAtoms(lParam);
            // Changed before the command goes out, so that another shell answering the same
            // broadcast is turned away below and can't replace serverWindow.
            installer.conversationState = ConversationState::CommandPosted;
            PostGroupCommand(dialog);
            break;
        case ConversationState::CommandPosted:
            if (sender == installer.serverWindow) {
                // Whether Program Manager carried the command out is not looked at.
                FinishConversation(dialog);
            } else if (sender) {
                // Another shell answered the broadcast too; it is not taken for Program Manager
                // and its conversation is ended at once.
                DeleteAnswerAtoms(lParam);
                PostMessage(sender, WM_DDE_TERMINATE, dialog.value, 0);
            }
            break;
        case ConversationState::None:
            break;
    }
    return TRUE;
}

BOOL OnConversationTimer(HWND dialog) {
    // A timer repeats until it is killed; each wait is meant to tick once.
    KillTimer(dialog, kConversationTimer);
    installer.timerActive = false;
    if (installer.serverWindow || installer.conversationState == ConversationState::CommandPosted) {
        return TRUE;
    }
    switch (installer.attempt) {
        case 1:
            SetStatus(dialog, "Making second attempt to contact Program Manager ...");
            installer.attempt = 2;
            // The new shell needs time to open its window, so the second broadcast is left to the
            // next tick.
            WinExec("progman.exe", SW_SHOW);
            StartConversationTimer(dialog, kStartupWaitMs);
            break;
        case 2: {
            const bool answered = BroadcastInitiate(dialog);
            ReleaseBroadcastAtoms();
            if (!answered) {
                // No third broadcast follows: the state is still Initiated, so a late answer is
                // taken during this wait, and the next tick gives up.
                installer.attempt = 3;
                StartConversationTimer(dialog, kLastWaitMs);
            }
            break;
        }
        default:
            NoAnswer(dialog);
            break;
    }
    return TRUE;
}

void ReportNoProgramManager(HWND dialog) {
    ShowEntryView(dialog);
    InstallMessageBox(
        dialog,
        "The Tallimo files have been successfully copied to the directory you specified.\r\n\n"
        "However, Installation can't confirm that the new Tallimo program items and group have "
        "been created, because it has not received the expected response from Program Manager.  "
        "Installation may be incompatable with some substitutes for Program Manager.\r\n\nFor "
        "information on creating Tallimo program items, see the README.TXT Manual Installation "
        "topic or your substitute shell's documentation.",
        MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace install
