// Writing JSON values.
#include "json_text.h"

namespace platform::scenario {
namespace {

// Bytes are taken one at a time and never joined into sequences, so text that is already UTF-8
// gets encoded again. Byte 0xE9 is split into 0xC0 | 3 and 0x80 | 0x29 and comes out as C3 A9.
void WriteString(const std::string& bytes, std::string* out) {
    *out += '"';
    for (char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the test for
        // controls below 0x20.
        auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            *out += '\\';
            *out += c;
        } else if (byte < 0x20 || (byte >= 0x7F && byte <= 0x9F)) {
            // C0 and C1 controls and DEL: escaped, so the line stays readable and one line.
            // (Written digit by digit: a report on the clipboard holds one per tab and line end.)
            static const char kHex[] = "0123456789ABCDEF";
            const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            out->append(escape, sizeof escape);
        } else if (byte < 0x80) {
            *out += c;
        } else {
            // The code point of the byte's value, in UTF-8.
            *out += static_cast<char>(0xC0 | (byte >> 6));
            *out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    *out += '"';
}

// Nested arrays and objects recurse and append to the same string, so the stack depth follows the
// nesting of the value.
void WriteValue(const JsonValue& value, std::string* out) {
    if (value.IsNull()) {
        *out += "null";
    } else if (value.IsBool()) {
        *out += value.AsBool() ? "true" : "false";
    } else if (value.IsNumber()) {
        *out += std::to_string(value.AsNumber());
    } else if (value.IsString()) {
        WriteString(value.AsString(), out);
    } else if (value.IsArray()) {
        *out += '[';
        bool first = true;
        for (const JsonValue& item : value.AsArray()) {
            if (!first) {
                *out += ',';
            }
            first = false;
            WriteValue(item, out);
        }
        *out += ']';
    } else {
        *out += '{';
        bool first = true;
        // Members come out in stored order, and a key stored twice is written twice.
        for (const auto& [key, member] : value.AsObject()) {
            if (!first) {
                *out += ',';
            }
            first = false;
            WriteString(key, out);
            *out += ':';
            WriteValue(member, out);
        }
        *out += '}';
    }
}

}  // namespace

bool JsonValue::AsBool() const {
    // The type is tested first because std::get throws when the variant holds another type.
    return IsBool() && std::get<bool>(value_);
}

std::int64_t JsonValue::AsNumber() const {
    return IsNumber() ? std::get<std::int64_t>(value_) : 0;
}

const std::string& JsonValue::AsString() const {
    // The result is a reference, so the fallback has to outlive the call.
    static const std::string empty;
    return IsString() ? std::get<std::string>(value_) : empty;
}

const JsonValue::Array& JsonValue::AsArray() const {
    static const Array empty;
    return IsArray() ? std::get<Array>(value_) : empty;
}

const JsonValue::Object& JsonValue::AsObject() const {
    static const Object empty;
    return IsObject() ? std::get<Object>(value_) : empty;
}

// A linear search in which the first of several equal keys wins. A value that is no object is
// searched as an empty one and gives nullptr. The pointer leads into this value's own storage, so
// it holds only until the object is changed or destroyed.
const JsonValue* JsonValue::Find(const std::string& key) const {
    for (const auto& [name, member] : AsObject()) {
        if (name == key) {
            return &member;
        }
    }
    return nullptr;
}

std::string JsonValue::StringOf(const std::string& key, const std::string& fallback) const {
    const JsonValue* member = Find(key);
    return member && member->IsString() ? member->AsString() : fallback;
}

std::int64_t JsonValue::NumberOf(const std::string& key, std::int64_t fallback) const {
    const JsonValue* member = Find(key);
    return member && member->IsNumber() ? member->AsNumber() : fallback;
}

std::string JsonValue::Write() const {
    std::string out;
    WriteValue(*this, &out);
    return out;
}

}  // namespace platform::scenario
