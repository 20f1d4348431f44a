// The rules that the entered target directory must pass before anything on disk is changed:
// the format, the drive and its free space, and the directory name rules. Pure functions; the
// dialog shows their messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace install {

using platform::UINT;

// A message box that a check asks for: its text and its MB_ style (icon and buttons).
struct CheckMessage {
    std::string text;
    UINT style = 0;
};

// The second character must be a colon and the third a backslash.
bool HasTargetFormat(const std::string& targetPath);
CheckMessage FormatMessage();

// Drive messages; the letter is shown as entered.
CheckMessage InvalidDriveMessage(char letter);
CheckMessage FloppyDriveMessage(char letter);
CheckMessage RemoteDriveQuestion(char letter);
CheckMessage FreeSpaceErrorMessage();

enum class DriveKind { Usable, Floppy, Remote };
// Every answer but removable and remote counts as usable, also "cannot be determined".
DriveKind ClassifyDrive(UINT driveType);

// The drive list entry that stands for a letter: "[-c-]".
std::string DriveListEntry(char letter);

// The free-space decision: nullopt accepts, else the refusal. Free space is taken in 64 bits so
// that a large disk never wraps around to a small figure.
struct SpaceRule {
    std::uint64_t freeBytes = 0;
    bool sameDirectory = false;
    bool sameDrive = false;
    int fullSpaceKB = 247;
    int sameDirectorySpaceKB = 26;
    std::string sourcePath;
};
std::optional<CheckMessage> FreeSpaceRefusal(const SpaceRule& rule);

// What an installation into another directory needs, in kilobytes: the bytes it copies rounded
// up to whole kilobytes, and never less than minimumKB.
int SpaceNeededKB(int minimumKB, std::uint64_t bytesToCopy);

// The directory name rules, run on the whole target path (drive letter, colon, backslash and
// the directory part).
struct NameCheckResult {
    bool accepted = false;
    std::vector<std::string> editTexts;  // written into the edit field, in order
    std::string targetPath;              // the cleaned path; upper case when accepted
    std::string targetTail;  // the directory part, in the case as entered; set when accepted
    CheckMessage message;    // the refusal
};
NameCheckResult CheckDirectoryNameRules(const std::string& targetPath);

// Upper-cases the letters a to z only.
std::string UpperAscii(std::string text);
// Compares ignoring the case of the letters A to Z only.
bool EqualsIgnoreAsciiCase(const std::string& a, const std::string& b);

}  // namespace install
