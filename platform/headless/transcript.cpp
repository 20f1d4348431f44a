/*
 * Turns events into JSON lines and passes each to a sink, which Open binds to a file or standard
 * output.
 */
#include "transcript.h"

#include <cerrno>
#include <cstring>

namespace platform::headless {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const {
        // Standard output belongs to the whole process, so it stays open.
        if (file != nullptr && file != stdout) {
            std::fclose(file);
        }
    }
};

}  // namespace

std::unique_ptr<Transcript> Transcript::Open(const std::string& path, std::string* error) {
    std::shared_ptr<std::FILE> file;
    if (path.empty()) {
        file.reset(stdout, FileCloser());
    } else {
        std::FILE* opened = std::fopen(path.c_str(), "wb");
        if (opened == nullptr) {
            *error = "cannot create the transcript " + path + ": " + std::strerror(errno);
            return nullptr;
        }
        file.reset(opened, FileCloser());
    }
    // The sink shares ownership of the file, which is closed when the last copy of the sink goes.
    return std::make_unique<Transcript>([file](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), file.get());
        std::fflush(file.get());
    });
}

void Transcript::Write(const std::string& event, JsonValue::Object fields) {
    // Inserted at the front, as fields are written in order.
    fields.insert(fields.begin(), {"event", JsonValue(event)});
    sink_(JsonValue(std::move(fields)).Write() + "\n");
}

}  // namespace platform::headless
