// The report program's icon "TALLO" as PNG bytes (made by make_tallo_icon.py).
#pragma once

#include <cstddef>

extern const unsigned char TalloIconPng[];
extern const std::size_t TalloIconPngSize;
