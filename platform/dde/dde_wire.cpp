/*
 * Turns a Frame into the bytes of one packet and back, holding both directions to the same bounds.
 * EncodeFrame builds the payload first, because the header states its length, and then puts the
 * header before it. DecodeFrame checks the header, then the payload as its kind demands, and gives
 * a frame only when the sizes agree exactly. No state is kept between calls, but the two functions
 * mirror each other, so a change to the layout must be made in both.
 */
#include "dde/dde_wire.h"

namespace platform::dde {
namespace {

// Header: "TD", version, kind, status (little-endian 16 bits), two reserved zero bytes, payload
// length (little-endian 32 bits).
constexpr unsigned char kMagic0 = 'T';
constexpr unsigned char kMagic1 = 'D';
constexpr unsigned char kVersion = 1;

// Writes the low byte first whatever the machine's own order: 0x1234 in two bytes becomes 34 12.
void PutWord(std::string* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Undoes PutWord by starting at the last, highest byte. `count` may be at most 4, or the upper
// bytes are shifted out.
std::uint32_t GetWord(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

bool IsName(const std::string& name) {
    return name.size() <= kMaxAtomName && name.find('\0') == std::string::npos;
}

// Relies on the kinds being numbered without gaps from Initiate to Terminate; one added after
// Terminate would be refused until this is changed.
bool IsKnownKind(unsigned char kind) {
    return kind >= static_cast<unsigned char>(FrameKind::Initiate) &&
           kind <= static_cast<unsigned char>(FrameKind::Terminate);
}

// Two names, each a length byte and its bytes, filling the payload exactly.
bool ReadNames(const unsigned char* payload, std::size_t size, Frame* frame) {
    std::size_t pos = 0;
    for (std::string* name : {&frame->application, &frame->topic}) {
        if (pos >= size) {
            return false;
        }
        const std::size_t length = payload[pos++];
        // Comparing with what is left, rather than adding to `pos`, cannot overflow, as `pos` is
        // at most `size` here. For the payload 3 'A' 'B' 'C' 0 the application is "ABC", the topic
        // is empty and `pos` ends at 5, the full size.
        if (length > size - pos) {
            return false;
        }
        name->assign(reinterpret_cast<const char*>(payload + pos), length);
        pos += length;
        if (!IsName(*name)) {
            return false;
        }
    }
    return pos == size;
}

}  // namespace

std::optional<std::string> EncodeFrame(const Frame& frame) {
    std::string payload;
    switch (frame.kind) {
        case FrameKind::Initiate:
        case FrameKind::InitiateAck:
            if (!IsName(frame.application) || !IsName(frame.topic)) {
                return std::nullopt;
            }
            for (const std::string* name : {&frame.application, &frame.topic}) {
                // IsName has held the size to 255, so it fits this one byte; an empty name is a
                // single zero byte.
                payload.push_back(static_cast<char>(name->size()));
                payload += *name;
            }
            break;
        case FrameKind::Execute:
            if (frame.data.size() > kMaxCommandBytes) {
                return std::nullopt;
            }
            payload = frame.data;
            break;
        case FrameKind::Ack:
        case FrameKind::Terminate:
            break;
        default:
            return std::nullopt;
    }
    std::string packet;
    packet.reserve(kHeaderBytes + payload.size());
    packet.push_back(static_cast<char>(kMagic0));
    packet.push_back(static_cast<char>(kMagic1));
    packet.push_back(static_cast<char>(kVersion));
    packet.push_back(static_cast<char>(frame.kind));
    // Status is written for an Ack alone, because DecodeFrame refuses any other kind whose status
    // is not zero.
    PutWord(&packet, frame.kind == FrameKind::Ack ? frame.status : 0, 2);
    PutWord(&packet, 0, 2);
    PutWord(&packet, static_cast<std::uint32_t>(payload.size()), 4);
    packet += payload;
    return packet;
}

std::optional<Frame> DecodeFrame(const unsigned char* bytes, std::size_t size) {
    if (bytes == nullptr || size < kHeaderBytes || size > kMaxFrameBytes) {
        return std::nullopt;
    }
    if (bytes[0] != kMagic0 || bytes[1] != kMagic1 || bytes[2] != kVersion ||
        !IsKnownKind(bytes[3]) || GetWord(bytes + 6, 2) != 0) {
        return std::nullopt;
    }
    const std::uint32_t length = GetWord(bytes + 8, 4);
    // The size was checked to be at least the header's, so the subtraction cannot wrap. With the
    // upper bound checked above, this also holds an Execute's data to kMaxCommandBytes.
    if (length != size - kHeaderBytes) {
        return std::nullopt;
    }
    Frame frame;
    frame.kind = static_cast<FrameKind>(bytes[3]);
    frame.status = static_cast<std::uint16_t>(GetWord(bytes + 4, 2));
    if (frame.status != 0 && frame.kind != FrameKind::Ack) {
        return std::nullopt;
    }
    const unsigned char* payload = bytes + kHeaderBytes;
    switch (frame.kind) {
        case FrameKind::Initiate:
        case FrameKind::InitiateAck:
            if (!ReadNames(payload, length, &frame)) {
                return std::nullopt;
            }
            break;
        case FrameKind::Execute:
            frame.data.assign(reinterpret_cast<const char*>(payload), length);
            break;
        case FrameKind::Ack:
        case FrameKind::Terminate:
            if (length != 0) {
                return std::nullopt;
            }
            break;
    }
    return frame;
}

}  // namespace platform::dde
