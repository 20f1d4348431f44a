/*
 * Turns a number into the bytes expected in a file, and fixed contents into a change that an
 * update can apply.
 */
#include "store_fixture.h"

#include <cstdint>

std::string Count32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
            static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}

FileChange SetTo(const std::string& contents) {
    // Captures its own copy of the contents, so the change may outlive the caller's string.
    return [contents](std::string& bytes, bool) {
        bytes = contents;
        return true;
    };
}
