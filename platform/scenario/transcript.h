// The transcript: JSON Lines, one object per event, each with its `event` name first.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "scenario/json_text.h"

namespace platform::scenario {

class Transcript {
  public:
    // Gets each line with its '\n'; returns "" when it was written, else why not.
    using Sink = std::function<std::string(const std::string& line)>;

    explicit Transcript(Sink sink) : sink_(std::move(sink)) {}

    // TALLIMO_TRANSCRIPT's file when `path` is non-empty (created or truncated), else standard
    // output. nullptr, with the reason in *error, when the file cannot be created.
    static std::unique_ptr<Transcript> Open(const std::string& path, std::string* error);

    // Writes {"event": name, fields...} as one line, at once, so that a run that stops still
    // leaves everything before the stop.
    void Write(const std::string& event, JsonValue::Object fields = {});

    // Called, once, with the reason when a line could not be written (a full disk, a closed
    // pipe). Lines after that are dropped.
    void OnWriteFailure(std::function<void(const std::string& why)> handler) {
        onFailure_ = std::move(handler);
    }
    bool failed() const { return failed_; }

  private:
    Sink sink_;
    std::function<void(const std::string&)> onFailure_;
    bool failed_ = false;
};

// Standard output, made to pass every byte as it is (Windows would turn "\n" into "\r\n"), so
// a transcript on standard output is the same JSON Lines as one in a file
// (transcript_output_posix.cpp, transcript_output_win32.cpp).
std::FILE* BinaryStandardOutput();

}  // namespace platform::scenario
