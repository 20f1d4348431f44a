/*
 * Decides whether an entered target directory can be used and which message answers it, without
 * touching the disk or the dialog. Facts such as the drive type and the free bytes are passed in,
 * and a refusal travels back as a CheckMessage for the caller to show. The name rules cut the path
 * behind its third character, so the format check has to pass before them. Letter case is handled
 * for ASCII only, which keeps the results independent of the locale.
 */
#include "target_checks.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/win.h"

namespace install {

using namespace platform;

namespace {

// The period counts as a separator too, so trimming and merging in CheckDirectoryNameRules treat
// both characters alike.
bool IsSeparator(char c) {
    return c == '\\' || c == '.';
}

bool IsAllowedNameCharacter(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // strchr also finds the terminating zero of its string, so without the first test a zero byte
    // in the name would pass. Spaces, colons, slashes and bytes outside ASCII are not listed and
    // are refused.
    return c != '\0' && std::strchr("_^$~!#%&-{}()@`'.\\", c) != nullptr;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Quoted(char letter) {
    // Starting from a std::string makes the + append the letter; with a bare literal it would be
    // pointer arithmetic.
    return std::string("\"") + letter + ":\"";
}

// Leaves targetPath and editTexts alone, so a refused result still carries the text as cleaned up
// to that point.
void Refuse(NameCheckResult* result, std::string text, UINT style) {
    result->accepted = false;
    result->message = {std::move(text), style};
}

}  // namespace

std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

bool EqualsIgnoreAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool HasTargetFormat(const std::string& targetPath) {
    // The length test comes first so that the indexing stays in range. The drive letter itself is
    // not looked at, and a bare "C:\" passes here; CheckDirectoryNameRules refuses it later for
    // its empty directory part.
    return targetPath.size() >= 3 && targetPath[1] == ':' && targetPath[2] == '\\';
}

CheckMessage FormatMessage() {
    return {
        "The directory entry must begin with a drive letter, followed by a colon (:) and a "
        "backslash (\\), and then the directory name.",
        MB_OK | MB_ICONINFORMATION};
}

CheckMessage InvalidDriveMessage(char letter) {
    return {Quoted(letter) + " is not a valid drive. Please change the drive letter.",
            MB_OK | MB_ICONEXCLAMATION};
}

CheckMessage FloppyDriveMessage(char letter) {
    return {Quoted(letter) + " is a floppy drive. Please change the drive letter to a hard drive.",
            MB_OK | MB_ICONINFORMATION};
}

CheckMessage RemoteDriveQuestion(char letter) {
    // The only message here that asks something. MB_DEFBUTTON2 makes No the default, so pressing
    // Enter does not accept the remote drive.
    return {Quoted(letter) +
                " is a remote drive.\r\n\nDo you wish to install Tallimo on the remote drive?  If "
                "you choose NO, you can select another drive.",
            MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP};
}

CheckMessage FreeSpaceErrorMessage() {
    return {"Error checking free space on disk", MB_OK | MB_ICONEXCLAMATION};
}

DriveKind ClassifyDrive(UINT driveType) {
    if (driveType == DRIVE_REMOVABLE) {
        return DriveKind::Floppy;
    }
    if (driveType == DRIVE_REMOTE) {
        return DriveKind::Remote;
    }
    return DriveKind::Usable;
}

std::string DriveListEntry(char letter) {
    return std::string("[-") + letter + "-]";
}

// With the default figures the limits are 247 * 1024 = 252928 and 26 * 1024 = 26624 bytes. Given
// 100000 free bytes, the source directory is accepted, another directory on the same drive is
// refused with the hint to use the source directory, and another drive gets the last text.
std::optional<CheckMessage> FreeSpaceRefusal(const SpaceRule& rule) {
    // Widened before multiplying, since an int product would overflow from 2097152 KB on.
    const std::uint64_t full = static_cast<std::uint64_t>(rule.fullSpaceKB) * 1024;
    const std::uint64_t same = static_cast<std::uint64_t>(rule.sameDirectorySpaceKB) * 1024;
    char text[1024];
    if (rule.freeBytes >= full) {
        return std::nullopt;
    }
    // In the source directory the smaller figure is enough, because the other files are already
    // there.
    if (rule.sameDirectory && rule.freeBytes >= same) {
        return std::nullopt;
    }
    if (rule.sameDirectory) {
        std::snprintf(text, sizeof text,
                      "Insufficient disk space on this drive.\r\nYou need %d KB to install Tallimo "
                      "in the current directory, where you already have the other files.\r\n\nIf "
                      "you want to install Tallimo on this drive, you can do so by moving all the "
                      "Tallimo files onto a floppy disk,  and running INSTALL.EXE from there.  See "
                      "README.TXT for details.",
                      rule.sameDirectorySpaceKB);
    } else if (rule.sameDrive && rule.freeBytes > same) {
        std::snprintf(text, sizeof text,
                      "Insufficient disk space to copy on selected drive.\r\n%d KB free space "
                      "required.\r\nThere is sufficient space if you install in the same directory "
                      "where you already have the Tallimo files.\r\n\nOr, you can move all the "
                      "Tallimo files onto a floppy disk and run INSTALL.EXE from there.",
                      rule.fullSpaceKB);
        return CheckMessage{text + rule.sourcePath, MB_OK | MB_ICONEXCLAMATION};
    } else if (rule.sameDrive) {
        std::snprintf(text, sizeof text,
                      "Insufficient disk space on this drive.\r\n%d KB free space required.\r\n\n"
                      "If you want to install Tallimo on this drive, you can do so by moving all "
                      "the Tallimo files onto a floppy disk, and running INSTALL.EXE from there.  "
                      "See README.TXT for details.",
                      rule.fullSpaceKB);
    } else {
        std::snprintf(text, sizeof text,
                      "Insufficient disk space on selected drive.\r\n%d KB bytes free space "
                      "required.\r\n\nTo proceed with installation, you must select another drive "
                      "with sufficient space, or create space on the selected drive.",
                      rule.fullSpaceKB);
    }
    return CheckMessage{text, MB_OK | MB_ICONEXCLAMATION};
}

int SpaceNeededKB(int minimumKB, std::uint64_t bytesToCopy) {
    // Adding 1023 rounds up: 252928 bytes give 247 KB, one byte more gives 248. With a minimum of
    // 247 the first returns the minimum and the second returns 248.
    const std::uint64_t kilobytes = (bytesToCopy + 1023) / 1024;
    if (kilobytes <= static_cast<std::uint64_t>(minimumKB)) {
        return minimumKB;
    }
    // The messages print an int; no installation comes near that.
    return kilobytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(kilobytes);
}

// Cleans the path, then checks it, stopping at the first refusal. For example,
// "c:\.apps\\tallimo\" is trimmed to "c:\apps\\tallimo", merged to "c:\apps\tallimo" and accepted
// as "C:\APPS\TALLIMO" with the tail "apps\tallimo".
NameCheckResult CheckDirectoryNameRules(const std::string& targetPath) {
    NameCheckResult result;
    const std::string head = targetPath.substr(0, 3);
    std::string tail = targetPath.size() > 3 ? targetPath.substr(3) : std::string();

    // Separators right behind the root backslash and at the end are dropped without a word.
    while (!tail.empty() && IsSeparator(tail.front())) {
        tail.erase(0, 1);
    }
    while (!tail.empty() && IsSeparator(tail.back())) {
        tail.pop_back();
    }
    result.targetPath = head + tail;
    // Recorded before any refusal, so the edit field shows the trimmed text even when the name is
    // turned down.
    result.editTexts.push_back(result.targetPath);

    if (tail.empty()) {
        Refuse(&result,
               "You must include a directory name.  Installing an application with multiple files "
               "on the Root directory is asking for trouble.",
               MB_OK | MB_ICONINFORMATION);
        return result;
    }
    // Runs before the separators are merged, so an illegal character is reported ahead of a
    // misplaced period.
    for (char c : tail) {
        if (!IsAllowedNameCharacter(c)) {
            Refuse(&result, "Illegal spaces or characters in directory name.  Please reenter.",
                   MB_OK | MB_ICONINFORMATION);
            return result;
        }
    }

    // A doubled separator becomes single; a backslash next to a period is refused.
    std::size_t i = 0;
    // Writing the bound as i + 1 avoids subtracting from an unsigned size. Staying at i after an
    // erase reduces longer runs as well: "a\\\b" takes two passes to become "a\b".
    while (i + 1 < tail.size()) {
        if (IsSeparator(tail[i]) && IsSeparator(tail[i + 1])) {
            if (tail[i + 1] != tail[i]) {
                Refuse(&result,
                       "A period and a backslash are adjacent in your directory name.  This is "
                       "not allowed.  Please reenter.",
                       MB_OK | MB_ICONEXCLAMATION);
                return result;
            }
            tail.erase(i + 1, 1);  // and look at the same place again
            continue;
        }
        ++i;
    }
    result.targetPath = head + tail;
    result.editTexts.push_back(result.targetPath);

    std::size_t start = 0;
    // The tail is neither empty nor edged or doubled with separators by now, so no segment is
    // empty. The last segment ends at tail.size(), which moves start one past it and ends the
    // loop.
    while (start <= tail.size()) {
        std::size_t end = tail.find('\\', start);
        if (end == std::string::npos) {
            end = tail.size();
        }
        const std::string segment = tail.substr(start, end - start);
        const std::string shown = UpperAscii(segment);
        std::size_t limit = 8;
        const std::size_t period = segment.find('.');
        if (period != std::string::npos) {
            // Counts what stands behind the first period: "tallimo.199" has three characters and
            // passes, "tallimo.1995" has four and is refused.
            if (segment.size() - period - 1 > 3) {
                Refuse(&result,
                       "The extension (after the period) of directory name " + shown +
                           " is too long. Only 3 characters are allowed.",
                       MB_OK | MB_ICONINFORMATION);
                return result;
            }
            if (period > 8) {
                Refuse(&result,
                       "The first segment of the directory name " + shown +
                           ", before the period, exceeds the maximum length.  Please reenter.",
                       MB_OK | MB_ICONINFORMATION);
                return result;
            }
            // Eight characters, the period and three more. The two checks above already hold a
            // segment with a period to this, so the length check below only bites on segments
            // without one, where the limit is 8.
            limit = 12;
        }
        if (segment.size() > limit) {
            Refuse(&result,
                   "The directory name " + shown + " exceeds the maximum length.  Please reenter.",
                   MB_OK | MB_ICONINFORMATION);
            return result;
        }
        start = end + 1;
    }

    result.accepted = true;
    // Taken from tail, which was never upper-cased, so the spelling as entered survives beside the
    // upper-case path.
    result.targetTail = tail;
    result.targetPath = UpperAscii(result.targetPath);
    return result;
}

}  // namespace install
