// The transcript: JSON Lines, one object per event, each with its `event` name first.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "json_text.h"

namespace platform::headless {

class Transcript {
  public:
    using Sink = std::function<void(const std::string& line)>;  // gets each line with its '\n'

    explicit Transcript(Sink sink) : sink_(std::move(sink)) {}

    // TALLIMO_TRANSCRIPT's file when `path` is non-empty (created or truncated), else standard
    // output. nullptr, with the reason in *error, when the file cannot be created.
    static std::unique_ptr<Transcript> Open(const std::string& path, std::string* error);

    // Writes {"event": name, fields...} as one line, at once, so that a run that stops still
    // leaves everything before the stop.
    void Write(const std::string& event, JsonValue::Object fields = {});

  private:
    Sink sink_;
};

}  // namespace platform::headless
