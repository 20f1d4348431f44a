/*
 * Checks the encoding and decoding of DDE frames from both sides. Good frames go through the
 * encoder and back, while bad packets are put together by hand from a header and a payload, since
 * the encoder refuses to make some of them. The last test damages encoded packets byte by byte and
 * asks only that the decoder stays within its limits.
 */
#include "dde/dde_wire.h"

#include <gtest/gtest.h>

namespace platform::dde {
namespace {

// Gives nullopt when either half refuses the frame, so a failure here does not tell whether the
// encoder or the decoder was the cause.
std::optional<Frame> RoundTrip(const Frame& frame) {
    const std::optional<std::string> packet = EncodeFrame(frame);
    if (!packet) {
        return std::nullopt;
    }
    return DecodeFrame(reinterpret_cast<const unsigned char*>(packet->data()), packet->size());
}

std::optional<Frame> Decode(const std::string& packet) {
    return DecodeFrame(reinterpret_cast<const unsigned char*>(packet.data()), packet.size());
}

// A header as the wire has it: magic, version, kind, status, reserved, length.
std::string Header(unsigned char kind, unsigned status, unsigned length, unsigned char version = 1,
                   const char* magic = "TD") {
    // Two-byte fields go low byte first: status 0x8000 becomes 00 80. With the four length bytes
    // added below, the header is 12 bytes long.
    std::string h = {magic[0],
                     magic[1],
                     static_cast<char>(version),
                     static_cast<char>(kind),
                     static_cast<char>(status & 0xFF),
                     static_cast<char>(status >> 8),
                     0,
                     0};
    // Also low byte first: a length of 100 becomes 64 00 00 00. The length is whatever the caller
    // claims, so it can disagree with the payload that follows.
    for (int i = 0; i < 4; ++i) {
        h += static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    return h;
}

TEST(DdeWire, FramesComeBackAsTheyWent) {
    // The execute case counts its closing zero byte (16 characters and the zero make 17), so data
    // must be carried by length and not as a C string. The cases at exactly kMaxAtomName and
    // kMaxCommandBytes show that the limits themselves are still allowed.
    struct Case {
        const char* what;
        Frame frame;
    } cases[] = {
        {"initiate", {FrameKind::Initiate, 0, "PROGMAN", "PROGMAN", ""}},
        {"wildcard initiate", {FrameKind::Initiate, 0, "", "", ""}},
        {"answer", {FrameKind::InitiateAck, 0, "Progman", "progman", ""}},
        {"execute", {FrameKind::Execute, 0, "", "", std::string("[CreateGroup(A)]\0", 17)}},
        {"largest execute", {FrameKind::Execute, 0, "", "", std::string(kMaxCommandBytes, 'x')}},
        {"positive ack", {FrameKind::Ack, 0x8000, "", "", ""}},
        {"terminate", {FrameKind::Terminate, 0, "", "", ""}},
        {"longest names",
         {FrameKind::Initiate, 0, std::string(kMaxAtomName, 'a'), std::string(kMaxAtomName, 'b'),
          ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Frame> back = RoundTrip(c.frame);
        // Must be an ASSERT, as the lines below dereference `back`. It ends the whole test, so
        // later cases do not run after a failure.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, c.frame.kind);
        EXPECT_EQ(back->status, c.frame.status);
        EXPECT_EQ(back->application, c.frame.application);
        EXPECT_EQ(back->topic, c.frame.topic);
        EXPECT_EQ(back->data, c.frame.data);
    }
}

TEST(DdeWire, WhatExceedsItsBoundsIsNotSent) {
    EXPECT_FALSE(
        EncodeFrame({FrameKind::Initiate, 0, std::string(kMaxAtomName + 1, 'a'), "T", ""}));
    // The explicit size 3 keeps the zero byte; from the bare literal the string would be just "A",
    // a valid name.
    EXPECT_FALSE(EncodeFrame({FrameKind::Initiate, 0, std::string("A\0B", 3), "T", ""}));
    EXPECT_FALSE(
        EncodeFrame({FrameKind::Execute, 0, "", "", std::string(kMaxCommandBytes + 1, 'x')}));
    EXPECT_FALSE(EncodeFrame({static_cast<FrameKind>(9), 0, "", "", ""}));
}

TEST(DdeWire, MalformedPacketsAreRefused) {
    // Two names, each behind a length byte: 1 + 7 + 1 + 7 = 16 bytes. The first 8 are one complete
    // name.
    const std::string names = std::string("\x07PROGMAN\x07PROGMAN", 16);
    // Each packet is meant to break one rule, so that a case fails when its own check is missing.
    // The four-gigabyte length catches 32-bit sums: 12 + 0xFFFFFFFF would wrap round to 11. Some
    // literals are split after the length byte because a letter such as A would otherwise be read
    // as part of the hex escape.
    struct Case {
        const char* what;
        std::string packet;
    } cases[] = {
        {"empty", ""},
        {"half a header", Header(5, 0, 0).substr(0, 7)},
        {"wrong magic", Header(5, 0, 0, 1, "XD")},
        {"unknown version", Header(5, 0, 0, 2)},
        {"unknown kind", Header(6, 0, 0)},
        {"kind zero", Header(0, 0, 0)},
        {"reserved bytes set", Header(5, 0, 0).replace(6, 1, "\x01")},
        {"length beyond the packet", Header(3, 0, 100) + "short"},
        {"length short of the packet", Header(3, 0, 2) + "abc"},
        {"length of four gigabytes", Header(3, 0, 0xFFFFFFFFu) + "x"},
        {"status on a terminate", Header(5, 1, 0)},
        {"payload on an ack", Header(4, 0x8000, 1) + "x"},
        {"initiate without names", Header(1, 0, 0)},
        {"initiate with one name", Header(1, 0, 8) + names.substr(0, 8)},
        {"name longer than the payload", Header(1, 0, 5) + std::string("\x09"
                                                                       "ABCD",
                                                                       5)},
        {"bytes after the names", Header(1, 0, 17) + names + "x"},
        {"zero byte in a name", Header(1, 0, 4) + std::string("\x02"
                                                              "A\0\x00",
                                                              4)},
        {"execute beyond the bound",
         Header(3, 0, kMaxCommandBytes + 1) + std::string(kMaxCommandBytes + 1, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Decode(c.packet));
    }
    // Shows that the name cases above fail for their defect and not because of the helper or the
    // names.
    EXPECT_TRUE(Decode(Header(1, 0, 16) + names));  // the same, well formed
    // A null pointer is refused even when the size claims a full header.
    EXPECT_FALSE(DecodeFrame(nullptr, 12));
}

// Every cut and every changed byte of good packets: refused or decoded, never read past the end.
TEST(DdeWire, DamagedPacketsAreReadWithinTheirBounds) {
    const std::string packets[] = {
        *EncodeFrame({FrameKind::Initiate, 0, "PROGMAN", "PROGMAN", ""}),
        *EncodeFrame({FrameKind::Execute, 0, "", "", "[A(b)]"}),
        *EncodeFrame({FrameKind::Ack, 0x8000, "", "", ""}),
    };
    for (const std::string& packet : packets) {
        for (std::size_t cut = 0; cut < packet.size(); ++cut) {
            // A copy of exactly that size, so that the sanitizers see any read beyond it.
            std::vector<unsigned char> bytes(packet.begin(), packet.begin() + cut);
            // Every shorter prefix, the empty one included, must be refused, because the length
            // field no longer matches what is there.
            EXPECT_FALSE(DecodeFrame(bytes.data(), bytes.size())) << cut;
        }
        for (std::size_t at = 0; at < packet.size(); ++at) {
            for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                std::vector<unsigned char> bytes(packet.begin(), packet.end());
                bytes[at] = static_cast<unsigned char>(value);
                const std::optional<Frame> frame = DecodeFrame(bytes.data(), bytes.size());
                // A changed byte may still give a valid frame, for instance when it already held
                // that value, so neither outcome is an error. Only the limits of a decoded frame
                // are checked.
                if (frame) {
                    EXPECT_LE(frame->application.size(), kMaxAtomName);
                    EXPECT_LE(frame->topic.size(), kMaxAtomName);
                    EXPECT_LE(frame->data.size(), kMaxCommandBytes);
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform::dde
