#include "output/print_line.h"

#include <algorithm>
#include <cstring>

using namespace platform;

namespace {

constexpr int WIDE_FIELD = 16;  // two tab stops of 8

// Writes into line what the captioned format draws for a chunk that begins a report line and
// holds a tab.
void WidenFirstField(const char* chunk, char* line) {
    if (chunk[0] == '\t') {
        // The first two characters (the two tabs of a line without a first field) become blanks.
        const std::size_t dropped = std::min<std::size_t>(2, std::strlen(chunk));
        std::memset(line, ' ', WIDE_FIELD);
        std::strcpy(line + WIDE_FIELD, chunk + dropped);
        return;
    }
    const char* tab = std::strchr(chunk, '\t');
    const int n = static_cast<int>(tab - chunk);
    if (n < 9 || n > 13) {
        std::strcpy(line, chunk);
        return;
    }
    const int blanks = 8 - n % 8;
    std::memcpy(line, chunk, static_cast<std::size_t>(n));
    std::memset(line + n, ' ', static_cast<std::size_t>(blanks));
    std::strcpy(line + n + blanks, tab + 1);
}

}  // namespace

int BuildPrintLine(const char* chunk, ReportFormat format, BOOL* atLineStart, char* line) {
    if (format == ReportFormat::Captioned) {
        // The tabs left go to the printer, which sets them at the report's columns.
        if (*atLineStart && std::strchr(chunk, '\t') != nullptr) {
            WidenFirstField(chunk, line);
        } else {
            std::strcpy(line, chunk);
        }
    } else {
        std::strcpy(line, chunk);
    }

    std::size_t length = std::strlen(line);
    const std::size_t chunkLength = std::strlen(chunk);
    *atLineStart = chunkLength > 0 && chunk[chunkLength - 1] == '\n' ? TRUE : FALSE;
    if (*atLineStart && length > 0 && line[length - 1] == '\n') {
        --length;
    }
    // A carriage return is never drawn: it ends the line, or the chunk was cut just before the
    // line feed that follows it.
    if (length > 0 && line[length - 1] == '\r') {
        --length;
    }
    line[length] = '\0';
    return static_cast<int>(length);
}
