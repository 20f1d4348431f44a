// The counting program's icon "TALLO" as PNG bytes (made by make_tally_icon.py).
#pragma once

#include <cstddef>

extern const unsigned char TallyIconPng[];
extern const std::size_t TallyIconPngSize;
