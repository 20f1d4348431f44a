/*
 * Writes events as JSON lines through a sink, a function that reports a failure as text. Open
 * builds the sink over a file or standard output, and Write puts the event's name first,
 * serializes the fields and passes the line on. The first failure is remembered in failed_ and
 * stops further output.
 */
#include "scenario/transcript.h"

#include <cerrno>
#include <cstring>

namespace platform::scenario {
namespace {

// Standard output is left open, since the rest of the process may still use it.
struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr && file != stdout) {
            std::fclose(file);
        }
    }
};

}  // namespace

std::unique_ptr<Transcript> Transcript::Open(const std::string& path, std::string* error) {
    std::shared_ptr<std::FILE> file;
    const std::string name = path.empty() ? "standard output" : path;
    if (path.empty()) {
        file.reset(BinaryStandardOutput(), FileCloser());
    } else {
        std::FILE* opened = std::fopen(path.c_str(), "wb");
        if (opened == nullptr) {
            *error = "cannot create the transcript " + path + ": " + std::strerror(errno);
            return nullptr;
        }
        file.reset(opened, FileCloser());
    }
    // The sink holds a share of the file, which stays open until the last copy of the sink is
    // gone. std::function needs a copyable callable, hence shared_ptr.
    return std::make_unique<Transcript>([file, name](const std::string& line) -> std::string {
        // Cleared so that an older error is not reported as this one; if it stays 0, EIO is given.
        errno = 0;
        bool written = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
        // The flush comes first in the && so that it runs even after a short write.
        written = std::fflush(file.get()) == 0 && written;
        if (written) {
            return "";
        }
        return "cannot write the transcript " + name + ": " +
               std::strerror(errno != 0 ? errno : EIO);
    });
}

void Transcript::Write(const std::string& event, JsonValue::Object fields) {
    if (failed_) {
        return;
    }
    fields.insert(fields.begin(), {"event", JsonValue(event)});
    std::string why = sink_(JsonValue(std::move(fields)).Write() + "\n");
    if (!why.empty()) {
        // Set before the handler runs, so a Write made from inside it returns at once.
        failed_ = true;
        if (onFailure_) {
            onFailure_(why);
        }
    }
}

}  // namespace platform::scenario
