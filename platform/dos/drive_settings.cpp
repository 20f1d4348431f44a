/*
 * Turns the text of the drives settings into a DriveSettings value, reading no file and changing
 * no drive itself. ParseDriveSettings takes one line at a time, has SplitWords cut it into words,
 * handles system= on the spot and hands other lines to ReadDriveLine. Failures travel as text: an
 * empty problem means the line was read, anything else becomes a warning with the line's number.
 * Drive lines are kept in file order, repeated letters included, and a line that fails adds
 * nothing but its warning.
 */
#include "drive_settings.h"

#include <map>

#include "platform/dos.h"

namespace platform::dos {
namespace {

// Splits a line into words; false when a quoted value is not closed.
bool SplitWords(std::string_view line, std::vector<std::string>* words) {
    std::size_t i = 0;
    while (i < line.size()) {
        // '\r' counts as a blank, so files with CRLF line ends read the same.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        // Quotes may open in the middle of a word and are dropped from it: root="/mnt/a b" becomes
        // the single word root=/mnt/a b.
        bool quoted = false;
        while (i < line.size()) {
            const char c = line[i];
            if (quoted) {
                // A backslash escapes only a quote or another backslash; before anything else it
                // stays, so "C:\dos" in quotes keeps its backslash.
                if (c == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                    continue;
                }
                if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
                ++i;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r') {
                break;
            }
            if (c == '"') {
                quoted = true;
            } else {
                word += c;
            }
            ++i;
        }
        if (quoted) {
            return false;
        }
        words->push_back(std::move(word));
    }
    return true;
}

// Writes `problem` only on failure. With home "/home/u", "~/dos" becomes "/home/u/dos"; "~bob/x"
// is refused, as only the bare "~" stands for a directory.
std::optional<std::string> ExpandPath(const std::string& value, const std::string& home,
                                      std::string* problem) {
    if (value == "~" || value.rfind("~/", 0) == 0) {
        if (home.empty()) {
            *problem = "no home directory for " + value;
            return std::nullopt;
        }
        return home + value.substr(1);
    }
    if (!IsAbsoluteSettingPath(value)) {
        *problem = "the path " + value + " is neither absolute nor below ~/";
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> ParseBytes(const std::string& value) {
    // Nineteen digits at most, so the sum cannot overflow: 9999999999999999999 still fits in 64
    // bits, whose largest value is 18446744073709551615.
    if (value.empty() || value.size() > 19) {
        return std::nullopt;
    }
    std::uint64_t bytes = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        bytes = bytes * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return bytes;
}

// Reads one drive line's settings; an empty result string means it was read.
std::string ReadDriveLine(const std::vector<std::string>& words, const std::string& home,
                          DriveLine* line) {
    static const std::map<std::string, UINT> kTypes = {{"fixed", DRIVE_FIXED},
                                                       {"removable", DRIVE_REMOVABLE},
                                                       {"remote", DRIVE_REMOTE},
                                                       {"none", DRIVE_NONE}};
    // The caller passes at least one word, so the first can be read unchecked.
    const std::string& letter = words[0];
    const char l = letter[0];
    if (letter.size() != 2 || letter[1] != ':' ||
        !((l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z'))) {
        return "expected a drive letter and a colon, found " + letter;
    }
    // Lowercase letters follow uppercase ones in ASCII, so one comparison tells them apart: both
    // "d:" and "D:" give 3.
    line->drive = (l >= 'a' ? l - 'a' : l - 'A');
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Only the first '=' separates, so root=/a=b has the value "/a=b". A key given twice keeps
        // its last value.
        const std::size_t equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
        if (equals == std::string::npos) {
            return "expected key=value, found " + word;
        }
        if (key == "type") {
            auto found = kTypes.find(value);
            if (found == kTypes.end()) {
                return "unknown drive type " + value;
            }
            line->type = found->second;
        } else if (key == "root") {
            std::string problem;
            line->root = ExpandPath(value, home, &problem);
            if (!line->root) {
                return problem;
            }
        } else if (key == "free") {
            line->freeBytes = ParseBytes(value);
            if (!line->freeBytes) {
                return "free= needs a number of bytes, found " + value;
            }
        } else {
            return "unknown setting " + key;
        }
    }
    // Checked after all words are read; root=/ is accepted for Z: because it changes nothing.
    if (line->drive == 'Z' - 'A' && line->root && *line->root != "/") {
        return "Z: is always /";
    }
    return {};
}

}  // namespace

DriveSettings ParseDriveSettings(std::string_view text, const std::string& home) {
    DriveSettings settings;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so a warning's number matches the line in an editor.
        ++number;
        std::vector<std::string> words;
        std::string problem;
        if (raw.find('\0') != std::string_view::npos) {
            problem = "a NUL byte";
        } else if (!SplitWords(raw, &words)) {
            problem = "a quoted value is not closed";
        }
        // A line holding only "" has an empty first word; its element 0 is the terminating null,
        // so it is no comment and ReadDriveLine refuses it.
        if (problem.empty() && (words.empty() || words[0][0] == '#')) {
            continue;
        }
        if (problem.empty() && words[0].rfind("system=", 0) == 0) {
            const std::string value = words[0].substr(7);
            if (words.size() > 1) {
                problem = "more than one word after system=";
            } else if (value == "none") {
                settings.systemGiven = true;
                // Clears a directory set by an earlier system= line, so the last one wins.
                settings.systemDirectory.reset();
                continue;
            } else if (auto path = ExpandPath(value, home, &problem)) {
                settings.systemGiven = true;
                settings.systemDirectory = *path;
                continue;
            }
        } else if (problem.empty()) {
            DriveLine line;
            problem = ReadDriveLine(words, home, &line);
            if (problem.empty()) {
                settings.drives.push_back(line);
                continue;
            }
        }
        // Lines that were read have already continued, so `problem` is never empty here.
        settings.warnings.push_back("line " + std::to_string(number) + ": " + problem);
    }
    return settings;
}

}  // namespace platform::dos
