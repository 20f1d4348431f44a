// The keys that count for the buttons: 1 to 9 and 0 for the first ten, then - and =, on the main
// keyboard or on the numeric pad (where + stands for =).
#pragma once

#include "platform/types.h"

// The key of button `category` (0 to 11) as it is shown: "1" ... "9", "0", "-", "=".
const char* CategoryKeyName(int category);

// The button a key stands for, or -1.
int CategoryOfKey(platform::WPARAM virtualKey);

// The virtual keys beyond those that the platform header names.
constexpr platform::WPARAM VK_BACK = 0x08;
constexpr platform::WPARAM VK_NUMPAD0 = 0x60;
constexpr platform::WPARAM VK_ADD = 0x6B;
constexpr platform::WPARAM VK_SUBTRACT = 0x6D;
constexpr platform::WPARAM VK_OEM_PLUS = 0xBB;  // the = and + key
constexpr platform::WPARAM VK_OEM_MINUS = 0xBD;
