// The keys that count for the buttons: 1 to 9 and 0 for the first ten, then - and =, on the main
// keyboard or on the numeric pad (where + stands for =).
#pragma once

#include "platform/win.h"

// The key of button `category` (0 to 11) as it is shown: "1" ... "9", "0", "-", "=".
const char* CategoryKeyName(int category);

// The button a key stands for, or -1.
int CategoryOfKey(platform::WPARAM virtualKey);
