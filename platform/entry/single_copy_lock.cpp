/*
 * Makes a lock name that fits in one file name: ASCII letters, digits, '-', '_' and '.' stay,
 * other bytes become '_' ("a/b" gives "tallimo-a_b").
 */
#include "single_copy_lock.h"

namespace platform::entry {

std::string LockName(const std::string& programName) {
    std::string name;
    for (char c : programName) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        name += plain ? c : '_';
    }
    if (name.empty()) {
        name = "program";
    }
    return "tallimo-" + name;
}

}  // namespace platform::entry
