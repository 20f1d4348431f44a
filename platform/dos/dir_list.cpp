// DlgDirList and DlgDirSelect: a list box of files, directories and drives, and a static text
// with the current drive and directory.
//
// List box entries: files by name as on disk, directories as "[name]", drives as "[-c-]" (one
// per mapped letter, lower case, in letter order). The path text is the upper-case DOS form,
// "C:\\TALLIMO".
#include <cstring>
#include <string>
#include <vector>

#include "dos_path.h"
#include "drive_map.h"
#include "platform/dos.h"
#include "platform/win.h"

namespace platform {

namespace {

constexpr UINT kFileAttributes = ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM;

bool HasWildcards(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

// The drive or directory part of a path pattern and the file pattern after it:
// "C:" -> "C:" + "", "C:\\TALLIMO" (a directory) -> itself + "", "sub\\*.txt" -> "sub" +
// "*.txt", "*.*" -> "" + "*.*".
void SplitSpec(const std::string& spec, std::string* directory, std::string* pattern) {
    BYTE attributes = 0;
    if (!spec.empty() && !HasWildcards(spec) &&
        (spec.size() == 2 && spec[1] == ':'
             ? true
             : DosGetAttributes(spec.c_str(), &attributes) == DOS_OK &&
                   (attributes & ATTR_DIRECTORY) != 0)) {
        *directory = spec;
        pattern->clear();
        return;
    }
    const std::size_t slash = spec.rfind('\\');
    if (slash != std::string::npos) {
        *directory =
            spec.substr(0, slash == 0 || (slash == 2 && spec[1] == ':') ? slash + 1 : slash);
        *pattern = spec.substr(slash + 1);
    } else if (spec.size() >= 2 && spec[1] == ':') {
        *directory = spec.substr(0, 2);
        *pattern = spec.substr(2);
    } else {
        directory->clear();
        *pattern = spec;
    }
}

int MakeCurrent(const std::string& directory) {
    if (directory.size() == 2 && directory[1] == ':') {
        const char letter = dos::UpperAscii(directory.substr(0, 1))[0];
        if (letter < 'A' || letter > 'Z') {
            return ERROR_INVALID_DRIVE;
        }
        return DosSetCurrentDrive(letter - 'A');
    }
    return DosChangeDirectory(directory.c_str());
}

std::vector<std::string> Entries(const std::string& pattern, UINT fileType) {
    std::vector<std::string> entries;
    const bool exclusive = (fileType & DDL_EXCLUSIVE) != 0;
    const BYTE asked = static_cast<BYTE>(fileType & kFileAttributes);
    FindData found;
    if (!exclusive) {
        for (int status = DosFindFirst(pattern.c_str(), asked, &found); status == DOS_OK;
             status = DosFindNext(&found)) {
            if ((found.attributes & ATTR_DIRECTORY) == 0) {
                entries.push_back(found.name);
            }
        }
    }
    if ((fileType & DDL_DIRECTORY) != 0) {
        for (int status = DosFindFirst("*", ATTR_DIRECTORY | asked, &found); status == DOS_OK;
             status = DosFindNext(&found)) {
            if ((found.attributes & ATTR_DIRECTORY) != 0) {
                entries.push_back("[" + found.name + "]");
            }
        }
    }
    if ((fileType & DDL_DRIVES) != 0) {
        for (int drive = 0; drive < dos::kDriveCount; ++drive) {
            if (dos::DriveMapped(drive)) {
                entries.push_back(std::string("[-") + static_cast<char>('a' + drive) + "-]");
            }
        }
    }
    return entries;
}

}  // namespace

// pathSpec gets back the file pattern that is left of it; that is always a tail of what it
// held, so it fits the caller's buffer. An empty pattern lists every file.
int DlgDirList(HWND dialog, LPSTR pathSpec, int listBoxId, int staticPathId, UINT fileType) {
    const std::string spec = pathSpec != nullptr ? pathSpec : "";
    std::string directory, pattern;
    SplitSpec(spec, &directory, &pattern);
    if (!directory.empty() && MakeCurrent(directory) != DOS_OK) {
        return FALSE;
    }
    if (pathSpec != nullptr) {
        std::memmove(pathSpec, pattern.c_str(), pattern.size() + 1);
    }
    if (listBoxId != 0) {
        SendDlgItemMessage(dialog, listBoxId, LB_RESETCONTENT, 0, 0);
        for (const std::string& entry : Entries(pattern.empty() ? "*.*" : pattern, fileType)) {
            SendDlgItemMessage(dialog, listBoxId, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(entry.c_str()));
        }
    }
    if (staticPathId != 0) {
        SetDlgItemText(dialog, staticPathId, DosCurrentPath().c_str());
    }
    return TRUE;
}

BOOL DlgDirSelectEx(HWND dialog, LPSTR buffer, int size, int listBoxId) {
    if (buffer == nullptr || size <= 0) {
        return FALSE;
    }
    buffer[0] = '\0';
    const LRESULT selection = SendDlgItemMessage(dialog, listBoxId, LB_GETCURSEL, 0, 0);
    if (selection == LB_ERR) {
        return FALSE;
    }
    const auto index = static_cast<WPARAM>(selection);
    const LRESULT length = SendDlgItemMessage(dialog, listBoxId, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR || length < 0) {
        return FALSE;
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    SendDlgItemMessage(dialog, listBoxId, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    std::string entry(text.data());
    BOOL isDirectory = FALSE;
    if (entry.size() == 5 && entry.compare(0, 2, "[-") == 0 && entry.compare(3, 2, "-]") == 0) {
        entry = dos::UpperAscii(entry.substr(2, 1)) + ":";
        isDirectory = TRUE;
    } else if (entry.size() >= 2 && entry.front() == '[' && entry.back() == ']') {
        entry = entry.substr(1, entry.size() - 2) + "\\";
        isDirectory = TRUE;
    }
    const std::size_t copied = std::min(entry.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, entry.data(), copied);
    buffer[copied] = '\0';
    return isDirectory;
}

// The buffer is taken to hold 128 bytes, as the platform asks of its callers.
BOOL DlgDirSelect(HWND dialog, LPSTR buffer, int listBoxId) {
    return DlgDirSelectEx(dialog, buffer, 128, listBoxId);
}

}  // namespace platform
