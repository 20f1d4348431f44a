// The report program's command line over any bytes: CheckCommandLine with message buffers of
// every size, and ReadCommandLine, which tells the user of a refusal in one warning.
//
// The first byte picks the size of the message buffer (1 to 256); the rest is the line, cut at
// its first zero as a C string would be.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/win.h"
#include "shell/command_line.h"
#include "shell/report_program.h"
#include "testing/recording_backend.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RecordingBackend* backend = new RecordingBackend;  // answers the warning with OK
    if (size == 0) {
        return 0;
    }
    const int messageSize = data[0] + 1;
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* text = line.c_str();

    // The message is written inside its buffer and always ends there.
    std::string message(static_cast<std::size_t>(messageSize) + 16, '\x7f');
    COMMANDLINEOPTIONS options{-1, 0, 0, 0};
    const BOOL accepted = CheckCommandLine(text, &options, message.data(), messageSize);
    for (std::size_t i = static_cast<std::size_t>(messageSize); i < message.size(); ++i) {
        fuzz::Expect(message[i] == '\x7f', "the refusal stays inside its buffer");
    }
    if (!accepted) {
        fuzz::Expect(
            std::memchr(message.data(), '\0', static_cast<std::size_t>(messageSize)) != nullptr,
            "the refusal ends inside its buffer");
    }
    fuzz::Expect(options.requestedSeries >= -1, "a series number is never negative");
    fuzz::Expect(options.seriesFixed <= 1 && options.settingsReadOnly <= 1 &&
                     options.secondInstanceAllowed <= 1,
                 "switches are 0 or 1");
    if (accepted && std::strchr(text, '/') == nullptr) {
        fuzz::Expect(options.requestedSeries == -1, "no parameter, no series");
    }

    // The program's own reading: the same verdict, and a refusal says so in one warning.
    ResetCoreState();
    ResetCommandLineOptions();
    backend->messageBoxes.clear();
    const BOOL read = ReadCommandLine(text);
    fuzz::Expect(read == accepted, "ReadCommandLine agrees with CheckCommandLine");
    if (read) {
        fuzz::Expect(backend->messageBoxes.empty(), "an accepted line shows nothing");
        fuzz::Expect(std::memcmp(&CommandLineOptions, &options, sizeof options) == 0,
                     "the options are the ones checked");
    } else {
        fuzz::Expect(backend->messageBoxes.size() == 1, "a refused line shows one warning");
        fuzz::Expect(backend->messageBoxes[0].text.rfind("INVALID COMMAND LINE", 0) == 0,
                     "the warning says the line is invalid");
    }
    return 0;
}
