// A small JSON value for transcripts: written by the backends, read back by tests.
//
// Strings hold the program's bytes. Written out, each byte is the code point of the same value
// (U+0000..U+00FF, encoded as UTF-8; control characters as \u00XX), so a report's bytes survive
// the trip exactly; read back, each code point up to U+00FF is that byte again.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::scenario {

class JsonValue {
  public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;  // members in order

    JsonValue() = default;  // null
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : value_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonValue(T value)
        : value_(static_cast<std::int64_t>(value)) {}
    JsonValue(const char* value) : value_(std::string(value)) {}
    JsonValue(std::string value) : value_(std::move(value)) {}
    JsonValue(Array value) : value_(std::move(value)) {}
    JsonValue(Object value) : value_(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsNumber() const { return std::holds_alternative<std::int64_t>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsArray() const { return std::holds_alternative<Array>(value_); }
    bool IsObject() const { return std::holds_alternative<Object>(value_); }

    // The value, or a neutral one (false, 0, "", empty) when it is of another type.
    bool AsBool() const;
    std::int64_t AsNumber() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;

    // An object's member, or nullptr.
    const JsonValue* Find(const std::string& key) const;
    // The member's string, or `fallback` when it is missing or no string.
    std::string StringOf(const std::string& key, const std::string& fallback = "") const;
    std::int64_t NumberOf(const std::string& key, std::int64_t fallback = 0) const;

    // Compact JSON text, one line.
    std::string Write() const;

    friend bool operator==(const JsonValue&, const JsonValue&) = default;

  private:
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, Array, Object> value_;
};

// Reads one JSON text (integers only: transcripts hold no fractions). nullopt and a reason on
// anything else.
std::optional<JsonValue> ParseJson(const std::string& text, std::string* error = nullptr);

}  // namespace platform::scenario
