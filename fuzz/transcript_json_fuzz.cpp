// Transcripts read back (transcript-clipboard, the tests): any text is either refused with a
// reason or read into a value that writes out as JSON reading back as the same value; a
// transcript of any lines gives its last clipboard data or says why there is none.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "scenario/json_text.h"
#include "transcript_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = platform::scenario::ParseJson(text, &error);
    if (value) {
        const std::string written = value->Write();
        const auto again = platform::scenario::ParseJson(written, &error);
        fuzz::Expect(again.has_value(), "what is written reads back");
        fuzz::Expect(*again == *value, "what is written is the value read");
        fuzz::Expect(again->Write() == written, "writing is settled");
    } else {
        fuzz::Expect(!error.empty(), "a refusal says why");
    }
    const product::ClipboardFind find = product::LastClipboardData(text);
    fuzz::Expect(find.data.has_value() || !find.problem.empty(),
                 "no clipboard data comes with a reason");
    return 0;
}
