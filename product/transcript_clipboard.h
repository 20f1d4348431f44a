// What a scripted run put on the clipboard, as text for a terminal: the `data` of the last
// `clipboard` event of a transcript, decoded from the program's Windows-1252 bytes to UTF-8.
#pragma once

#include <optional>
#include <string>

namespace product {

struct ClipboardFind {
    std::optional<std::string> data;  // the program's bytes, when a clipboard event was found
    std::string problem;              // why there is none: a scenario error, an unreadable line
};

// Reads a transcript (JSON Lines) and keeps the last clipboard event's data.
ClipboardFind LastClipboardData(const std::string& transcript);

// Windows-1252 bytes as UTF-8; the five bytes the code page leaves unassigned become U+FFFD.
std::string Windows1252ToUtf8(const std::string& bytes);

// CR LF line ends as LF.
std::string UnixLineEnds(const std::string& text);

}  // namespace product
