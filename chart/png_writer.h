// A picture of 8-bit RGB pixels as the bytes of a PNG file, for builds whose painter is not
// Qt's. The file holds RGBA with every pixel opaque, as icons are read (Wine's icon reader swaps
// red and blue in an RGB one). The rows are compressed by deflate.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom
};

// "" for an image without pixels or whose bytes do not match its size.
std::string PngOf(const RgbImage& image);
