// A zlib stream (RFC 1950/1951) of image rows, for the PNG writer: one block with the fixed
// Huffman codes, whose only matches are repeats of the pixel before and of the row above. Charts
// are mostly flat colour, so that finds nearly all there is to find, in one pass.
#pragma once

#include <cstddef>
#include <string>

// `raw` holds rows of `stride` bytes each (a PNG row with its filter byte); `pixelSize` is the
// distance to the pixel before.
std::string ZlibOfRows(const std::string& raw, std::size_t stride, std::size_t pixelSize);
