// The DDE frames another process of the desktop sends through a server's socket, over any
// bytes: a packet is either refused or read into a frame within its bounds whose encoding is
// exactly that packet; and any frame made of the input that can be encoded reads back the same.
#include <cstdint>
#include <string>

#include "dde/dde_wire.h"
#include "fuzz_support.h"

namespace {

using platform::dde::DecodeFrame;
using platform::dde::EncodeFrame;
using platform::dde::Frame;
using platform::dde::FrameKind;

bool SameFrame(const Frame& a, const Frame& b) {
    return a.kind == b.kind && a.status == b.status && a.application == b.application &&
           a.topic == b.topic && a.data == b.data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto frame = DecodeFrame(data, size)) {
        fuzz::Expect(frame->application.size() <= platform::dde::kMaxAtomName &&
                         frame->topic.size() <= platform::dde::kMaxAtomName &&
                         frame->data.size() <= platform::dde::kMaxCommandBytes,
                     "a frame read is within its bounds");
        fuzz::Expect(frame->application.find('\0') == std::string::npos &&
                         frame->topic.find('\0') == std::string::npos,
                     "names hold no zero byte");
        const auto packet = EncodeFrame(*frame);
        fuzz::Expect(packet.has_value(), "a frame read can be sent again");
        fuzz::Expect(*packet == std::string(reinterpret_cast<const char*>(data), size),
                     "a packet has one encoding");
    }

    // A frame made of the input: its kind and status from the first bytes, the rest split into
    // the names and the data.
    if (size >= 3) {
        Frame made;
        made.kind = static_cast<FrameKind>(data[0] % 7);
        made.status = static_cast<std::uint16_t>(data[1] | data[2] << 8);
        const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
        const std::size_t cut = rest.size() / 3;
        made.application = rest.substr(0, cut);
        made.topic = rest.substr(cut, cut);
        made.data = rest.substr(2 * cut);
        if (const auto packet = EncodeFrame(made)) {
            const auto read =
                DecodeFrame(reinterpret_cast<const unsigned char*>(packet->data()), packet->size());
            fuzz::Expect(read.has_value(), "an encoded frame reads back");
            Frame expected = made;
            if (made.kind != FrameKind::Ack) {
                expected.status = 0;  // only an ack carries a status
            }
            if (made.kind != FrameKind::Initiate && made.kind != FrameKind::InitiateAck) {
                expected.application.clear();
                expected.topic.clear();
            }
            if (made.kind != FrameKind::Execute) {
                expected.data.clear();
            }
            fuzz::Expect(SameFrame(*read, expected), "an encoded frame reads back the same");
        }
    }
    return 0;
}
