// The messages of a DDE conversation between two processes, as they travel through a socket:
// one message per packet, a fixed header and a payload whose size the header states. Atoms travel
// by name, command blocks by contents. Everything read is checked against these bounds before
// anything of it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::dde {

enum class FrameKind : std::uint8_t {
    Initiate = 1,     // client to server: application and topic names
    InitiateAck = 2,  // server to client: the conversation is on; its application and topic
    Execute = 3,      // a command block's bytes
    Ack = 4,          // the answer to an execute: the status word
    Terminate = 5,
};

constexpr std::size_t kMaxAtomName = 255;            // as the atom table holds them
constexpr std::size_t kMaxCommandBytes = 64 * 1024;  // one execute block
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kMaxFrameBytes = kHeaderBytes + kMaxCommandBytes;

struct Frame {
    FrameKind kind = FrameKind::Terminate;
    std::uint16_t status = 0;  // Ack
    std::string application;   // Initiate, InitiateAck ("" when the atom was 0)
    std::string topic;         // Initiate, InitiateAck
    std::string data;          // Execute
};

// The packet for a frame; nullopt when a name or the data is beyond its bound, or a name holds a
// zero byte.
std::optional<std::string> EncodeFrame(const Frame& frame);

// The frame a packet holds; nullopt for anything that is not exactly one well-formed frame.
std::optional<Frame> DecodeFrame(const unsigned char* bytes, std::size_t size);

}  // namespace platform::dde
