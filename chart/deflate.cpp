/*
 * Compresses a byte string in one pass into a zlib stream: a two-byte header, one deflate block
 * and an Adler-32 checksum. At each position the bytes are compared with those one pixel back and
 * one row back; the longer repeat is written as a length and distance pair, and anything under
 * three bytes as a literal. All codes pass through one bit writer, which must be flushed before
 * the checksum bytes are appended to the same string.
 */
#include "deflate.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;

// Bits go out least significant first; Huffman codes are written from their top bit down.
class BitWriter {
  public:
    explicit BitWriter(std::string* out) : out_(out) {}

    // Extra bits and block headers go this way. The two header calls in ZlibOfRows give the bits
    // 1, 1, 0, which are 0x03 in the low end of the first byte.
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            Bit((value >> i) & 1);
        }
    }
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            Bit((code >> i) & 1);
        }
    }
    // Pads a begun byte with zero bits; does nothing on a byte boundary, so calling it after a
    // full byte adds no stray byte.
    void Flush() {
        if (used_ > 0) {
            out_->push_back(static_cast<char>(byte_));
            byte_ = 0;
            used_ = 0;
        }
    }

  private:
    void Bit(std::uint32_t bit) {
        byte_ |= static_cast<std::uint8_t>(bit << used_);
        if (++used_ == 8) {
            Flush();
        }
    }

    std::string* out_;
    std::uint8_t byte_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of a symbol 0..287.
void PutSymbol(BitWriter& bits, int symbol) {
    if (symbol < 144) {
        bits.Code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        // The code ranges do not overlap as prefixes: symbol 143 is 10111111 in 8 bits, 144 is
        // 110010000 in 9, and 256 is seven zeros.
        bits.Code(0x190 + (symbol - 144), 9);
    } else if (symbol < 280) {
        bits.Code(symbol - 256, 7);
    } else {
        bits.Code(0xC0 + (symbol - 280), 8);
    }
}

// Lengths 3..258 and distances 1..32768 as a code, its extra bits and their value.
struct Coded {
    int code, extraBits;
    std::uint32_t extra;
};

// The length must be 3 to 258. Length 100 stops at base 99, giving code 279 with 4 extra bits of
// value 1; 258 has a code of its own without extra bits.
Coded LengthCode(std::size_t length) {
    static constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (static_cast<std::size_t>(kBase[i]) > length) {
        --i;
    }
    return {257 + i, kExtra[i], static_cast<std::uint32_t>(length - kBase[i])};
}

// Distance 4 is code 3 without extra bits. Distance 3201, the stride of an 800 pixel row, stops at
// base 3073: code 23, 10 extra bits, value 128.
Coded DistanceCode(std::size_t distance) {
    static constexpr int kBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int i = 29;
    while (static_cast<std::size_t>(kBase[i]) > distance) {
        --i;
    }
    return {i, i < 2 ? 0 : i / 2 - 1, static_cast<std::uint32_t>(distance - kBase[i])};
}

std::size_t MatchLength(const std::string& raw, std::size_t at, std::size_t distance) {
    // No match can reach back before the start or beyond deflate's window. Rows of 8192 pixels or
    // more have a stride over 32768, so they only get pixel matches.
    if (distance == 0 || distance > at || distance > kMaxDistance) {
        return 0;
    }
    const std::size_t limit = std::min(kMaxMatch, raw.size() - at);
    std::size_t length = 0;
    // The match may overlap its own source: a run of one colour matches at distance 4 for up to
    // 258 bytes, since a decoder copies byte by byte.
    while (length < limit && raw[at + length] == raw[at + length - distance]) {
        ++length;
    }
    return length;
}

std::uint32_t Adler32(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (char c : bytes) {
        // Reducing at each step keeps both sums below 65521, so 32 bits cannot overflow.
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

}  // namespace

std::string ZlibOfRows(const std::string& raw, std::size_t stride, std::size_t pixelSize) {
    std::string out = {'\x78', '\x01'};
    BitWriter bits(&out);
    bits.Bits(1, 1);  // the final block
    bits.Bits(1, 2);  // fixed Huffman codes
    for (std::size_t at = 0; at < raw.size();) {
        std::size_t distance = pixelSize;
        std::size_t length = MatchLength(raw, at, pixelSize);
        const std::size_t above = MatchLength(raw, at, stride);
        // On a tie the pixel before wins, whose shorter distance needs no more extra bits.
        if (above > length) {
            distance = stride;
            length = above;
        }
        if (length < kMinMatch) {
            // Without the cast, bytes from 128 up could become negative symbols.
            PutSymbol(bits, static_cast<std::uint8_t>(raw[at]));
            ++at;
            continue;
        }
        const Coded lengthCode = LengthCode(length);
        PutSymbol(bits, lengthCode.code);
        bits.Bits(lengthCode.extra, lengthCode.extraBits);
        const Coded distanceCode = DistanceCode(distance);
        bits.Code(static_cast<std::uint32_t>(distanceCode.code), 5);
        bits.Bits(distanceCode.extra, distanceCode.extraBits);
        at += length;
    }
    PutSymbol(bits, 256);  // end of block
    bits.Flush();
    // The checksum covers the uncompressed bytes and is stored with its highest byte first.
    const std::uint32_t adler = Adler32(raw);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((adler >> shift) & 0xFF));
    }
    return out;
}
