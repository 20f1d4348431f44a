/*
 * Scans a transcript line by line for the bytes last put on the clipboard, and supplies the two
 * conversions that turn them into terminal text. The scan goes on after an unreadable line or an
 * error event, and later events overwrite earlier ones, so data and problem can both be set.
 * Callers therefore test the data, not the problem, to learn whether something was found.
 */
#include "transcript_clipboard.h"

#include <cstdint>

#include "platform/text.h"
#include "scenario/json_text.h"

namespace product {

using platform::scenario::JsonValue;
using platform::scenario::ParseJson;

ClipboardFind LastClipboardData(const std::string& transcript) {
    ClipboardFind found;
    std::size_t start = 0;
    int number = 0;
    while (start < transcript.size()) {
        std::size_t end = transcript.find('\n', start);
        // The last line may lack its newline; start then moves past the size and the loop ends.
        if (end == std::string::npos) {
            end = transcript.size();
        }
        const std::string line = transcript.substr(start, end - start);
        start = end + 1;
        ++number;
        // Blank lines are skipped only after being counted, so a reported number matches the line
        // in the file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string error;
        const std::optional<JsonValue> event = ParseJson(line, &error);
        // Valid JSON that is no object, such as a bare number, is refused too.
        if (!event || !event->IsObject()) {
            found.problem = "line " + std::to_string(number) + " is no transcript event" +
                            (error.empty() ? "" : ": " + error);
            continue;
        }
        const std::string kind = event->StringOf("event");
        if (kind == "clipboard") {
            found.data = event->StringOf("data");
        } else if (kind == "error") {
            found.problem = "the scenario stopped: " + event->StringOf("message");
        }
    }
    // A problem already noted says more than this general one, so it is kept.
    if (!found.data && found.problem.empty()) {
        found.problem = "nothing was placed on the clipboard";
    }
    return found;
}

std::string Windows1252ToUtf8(const std::string& bytes) {
    return platform::Windows1252ToUtf8(bytes, platform::Undefined::Replaced);
}

std::string UnixLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace product
