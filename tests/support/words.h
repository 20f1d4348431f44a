// The little-endian 16-bit words the programs' binary files are made of (tallo.ini, report.ini,
// the counts in a series definition), for tests that write such a file out byte by byte.
#pragma once

#include <initializer_list>
#include <string>

namespace tallimo::testing {

inline std::string Words(std::initializer_list<int> words) {
    std::string bytes;
    for (int word : words) {
        bytes += static_cast<char>(word & 0xFF);
        bytes += static_cast<char>((word >> 8) & 0xFF);
    }
    return bytes;
}

}  // namespace tallimo::testing
