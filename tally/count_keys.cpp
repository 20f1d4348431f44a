/*
 * Translates both ways between a button's index and its key: a table gives the name to show, and
 * ranges and a switch turn virtual keys back into the index.
 */
#include "count_keys.h"

using namespace platform;

namespace {

const char* const kKeyNames[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};

}  // namespace

const char* CategoryKeyName(int category) {
    // An index out of range gives an empty string, not null, so callers can append the result
    // directly.
    return category >= 0 && category < 12 ? kKeyNames[category] : "";
}

int CategoryOfKey(platform::WPARAM virtualKey) {
    // The digit keys' virtual keys are their characters; 0 comes after 9 on the keyboard.
    if (virtualKey >= '1' && virtualKey <= '9') {
        return virtualKey - '1';
    }
    // The numeric pad's 3 gives 2, the same index as the 3 of the main keyboard.
    if (virtualKey >= VK_NUMPAD0 + 1 && virtualKey <= VK_NUMPAD0 + 9) {
        return virtualKey - (VK_NUMPAD0 + 1);
    }
    switch (virtualKey) {
        case '0':
        case VK_NUMPAD0:
            return 9;
        case VK_OEM_MINUS:
        case VK_SUBTRACT:
            return 10;
        case VK_OEM_PLUS:
        case VK_ADD:
            return 11;
        default:
            return -1;
    }
}
