/*
 * Builds the text of menu, directory and desktop entry files in memory; nothing here touches the
 * disk or keeps state. Group and item names arrive as Windows-1252 and are converted to UTF-8, put
 * on one line and then escaped, by XML rules for the menu and by desktop string rules for the
 * entries. Paths and arguments are only escaped, so the caller has to check them with
 * FitsDesktopValue first.
 */
#include "desktop_files.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "platform/text.h"

namespace progman {

namespace {

// An empty argument needs quotes because it would otherwise vanish between two blanks. The percent
// sign is not in the list: doubling it is enough.
bool NeedsQuotes(const std::string& argument) {
    if (argument.empty()) {
        return true;
    }
    for (char c : argument) {
        if (std::strchr(" \t\n\"'\\><~|&;$*?#()`", c) != nullptr) {
            return true;
        }
    }
    return false;
}

// Control characters have no place in a one-line value; they become blanks.
std::string OneLine(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Without the cast, a platform with signed char would see the bytes of non-ASCII UTF-8
        // letters as negative and blank them.
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return out;
}

}  // namespace

std::string Windows1252ToUtf8(const std::string& bytes) {
    // A byte the code page leaves undefined is no character a menu could show.
    return platform::Windows1252ToUtf8(bytes, platform::Undefined::Replaced);
}

std::string EscapeDesktopString(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case ' ':
                // Only a leading blank would be lost when the value is read, so later ones stay as
                // they are.
                out += i == 0 ? "\\s" : " ";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Walks the text one UTF-8 sequence at a time: the lead byte tells how many continuation bytes
// must follow, and i moves past them together.
bool FitsDesktopValue(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
        std::size_t extra = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // What is left from 0x80 up cannot begin a sequence: continuation bytes, 0xC0, 0xC1
            // and anything above 0xF4.
            extra = 3;
        } else if (c >= 0x80) {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, which also keeps the loop
        // below inside the string.
        if (text.size() - i <= extra) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Escapes in two layers, the inner one for Exec and the outer one for string values. The argument
// a\b needs quotes and becomes "a\\b", then "a\\\\b" in the file; 50% becomes 50%% without quotes.
std::string DesktopExecValue(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& argument : argv) {
        std::string doubled;
        for (char c : argument) {
            doubled += c;
            if (c == '%') {
                doubled += '%';
            }
        }
        // An empty first argument has already added its two quotes, so the line is empty only
        // before the first argument.
        if (!line.empty()) {
            line += ' ';
        }
        if (!NeedsQuotes(argument)) {
            line += doubled;
            continue;
        }
        line += '"';
        for (char c : doubled) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') {
                line += '\\';
            }
            line += c;
        }
        line += '"';
    }
    return EscapeDesktopString(line);
}

// Each run of other characters becomes one hyphen, with none at either end: "Word & Co." gives
// "word-co". A part thus never holds two hyphens in a row, which lets FreedesktopGroups use "--"
// to divide group from item and find a group's files by prefix.
std::string DesktopIdPart(const std::string& name) {
    std::string id;
    for (unsigned char c : name) {
        // The bound keeps out bytes that some locales count as letters.
        if (std::isalnum(c) != 0 && c < 0x80) {
            id += static_cast<char>(std::tolower(c));
        } else if (!id.empty() && id.back() != '-') {
            id += '-';
        }
    }
    while (!id.empty() && id.back() == '-') {
        id.pop_back();
    }
    return id.empty() ? "item" : id;
}

std::string DesktopEntryText(const DesktopItem& item, const std::string& category) {
    std::string text = "[Desktop Entry]\nType=Application\n";
    // Control characters turn into blanks before the escaping, so a tab at the start of a name
    // ends up as \s, not \t.
    text += "Name=" + EscapeDesktopString(OneLine(Windows1252ToUtf8(item.name))) + "\n";
    text += "Exec=" + DesktopExecValue(item.exec) + "\n";
    // A key without a value is left out rather than written empty.
    if (!item.workingDirectory.empty()) {
        text += "Path=" + EscapeDesktopString(item.workingDirectory) + "\n";
    }
    if (!item.icon.empty()) {
        text += "Icon=" + EscapeDesktopString(item.icon) + "\n";
    }
    if (!item.startupWMClass.empty()) {
        text += "StartupWMClass=" + EscapeDesktopString(item.startupWMClass) + "\n";
    }
    text += "Categories=" + category + ";\n";
    return text;
}

std::string DirectoryEntryText(const std::string& groupName) {
    return "[Desktop Entry]\nType=Directory\nName=" +
           EscapeDesktopString(OneLine(Windows1252ToUtf8(groupName))) + "\n";
}

// The outer menu bears the name of the applications menu so that the two merge; the inner one is
// the group. Entries are included by file name, so a new item shows up only after this text is
// built again with its file in the list.
std::string MenuFileText(const std::string& groupName, const std::string& directoryFile,
                         const std::vector<std::string>& desktopFiles) {
    std::string text =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
        "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n";
    text +=
        "    <Name>" + platform::XmlEscaped(OneLine(Windows1252ToUtf8(groupName))) + "</Name>\n";
    text +=
        "    <Directory>" + platform::XmlEscaped(directoryFile) + "</Directory>\n    <Include>\n";
    for (const std::string& file : desktopFiles) {
        text += "      <Filename>" + platform::XmlEscaped(file) + "</Filename>\n";
    }
    text += "    </Include>\n  </Menu>\n</Menu>\n";
    return text;
}

}  // namespace progman
