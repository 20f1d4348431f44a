// The installer's one program-wide record, shared by every step of the installation.
#pragma once

#include <string>

#include "platform/types.h"

namespace install {

using platform::ATOM;
using platform::HGLOBAL;
using platform::HINSTANCE;
using platform::HWND;

enum class ConversationState { None, Initiated, CommandPosted };

struct InstallerState {
    HINSTANCE instance;
    std::string windowTitle;
    HWND mainWindow;

    std::string targetPath;  // as entered, at most 39 characters; upper case once accepted
    std::string targetTail;  // the directories behind "X:\", in the case as entered
    std::string sourcePath;  // where the product files are: "C:\TALLIMO"
    int startDrive = 0;      // 0 = A
    int targetDrive = 0;
    bool sameDrive = false;
    bool sameDirectory = false;
    bool upgradeFound = false;

    std::string libraryFileName;  // "ctl3dv2.dll" or "~ctl3dv2.dll"
    bool libraryPlaced = false;
    bool busy = false;
    int fullSpaceKB = 0;
    int sameDirectorySpaceKB = 0;

    // The Program Manager conversation.
    ConversationState conversationState = ConversationState::None;
    int attempt = 1;
    HWND serverWindow;
    HGLOBAL commandBlock;
    ATOM applicationAtom = 0;
    ATOM topicAtom = 0;
    bool timerActive = false;
};

extern InstallerState installer;

constexpr const char* kWindowTitle = "Tallimo 1.22 Installation";
constexpr std::size_t kTargetPathMax = 39;
constexpr std::size_t kSourcePathMax = 199;

// The dialog's controls.
constexpr int IDC_TARGET = 101;
constexpr int IDC_DRIVES = 102;
constexpr int IDC_CANCEL = 103;
constexpr int IDC_FRAME = 104;
constexpr int IDC_CURRENT_DIR = 205;
constexpr int IDC_ENTER_TEXT = 310;
constexpr int IDC_PLACE_TEXT = 322;
constexpr int IDC_STATUS = 440;

}  // namespace install
