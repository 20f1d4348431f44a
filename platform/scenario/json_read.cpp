// Reading JSON text back into values (transcripts, in tests and comparisons).
#include <charconv>

#include "json_text.h"
#include "platform/text.h"

namespace platform::scenario {
namespace {

// Deep enough for any transcript, shallow enough that hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// A recursive descent reader over one text, with `pos_` as the cursor all its methods share. Value
// looks at the first character and hands over to ObjectValue, ArrayValue or String, which start on
// their opening character and leave `pos_` just after the closing one. A failure comes back as an
// empty optional and ends each level in turn, so `pos_` is never wound back. A Reader is good for
// one call of Document.
class Reader {
  public:
    explicit Reader(const std::string& text) : text_(text) {}

    // Blanks after the value are allowed, anything else is not: "1 2" reads 1, skips to offset 2
    // and fails there.
    std::optional<JsonValue> Document() {
        std::optional<JsonValue> value = Value(0);
        SkipBlanks();
        if (value && pos_ != text_.size()) {
            return Fail("text after the value");
        }
        return value;
    }

    std::string error;

  private:
    // The first failure wins, since it is nearest the cause; later calls on the way out leave the
    // message alone. The empty optional it returns lets a caller fail in one statement.
    std::optional<JsonValue> Fail(const std::string& what) {
        if (error.empty()) {
            error = what + " at offset " + std::to_string(pos_);
        }
        return std::nullopt;
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // Moves `pos_` only on a match. Near the end of the text compare takes just what is left, so
    // "tr" does not match "true". What follows the word is not looked at here: in "truex" the x is
    // left for the caller to reject.
    bool Literal(const char* word) {
        std::string w(word);
        if (text_.compare(pos_, w.size(), w) == 0) {
            pos_ += w.size();
            return true;
        }
        return false;
    }

    std::optional<JsonValue> Value(int depth) {
        // The outermost value has depth 0 and each array or object passes depth + 1, so 65 levels
        // are read and a value at the 66th fails. Scalars count as a level too.
        if (depth > kMaxDepth) {
            return Fail("nesting too deep");
        }
        SkipBlanks();
        if (pos_ >= text_.size()) {
            return Fail("missing value");
        }
        char c = text_[pos_];
        if (c == '{') {
            return ObjectValue(depth);
        }
        if (c == '[') {
            return ArrayValue(depth);
        }
        if (c == '"') {
            std::optional<std::string> s = String();
            return s ? std::optional<JsonValue>(JsonValue(*s)) : std::nullopt;
        }
        if (Literal("true")) {
            return JsonValue(true);
        }
        if (Literal("false")) {
            return JsonValue(false);
        }
        if (Literal("null")) {
            return JsonValue();
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::int64_t number = 0;
            // from_chars reports an error for a lone "-" and for a number that does not fit in 64
            // bits, so neither is turned into some other value.
            auto [end, ec] =
                std::from_chars(text_.data() + pos_, text_.data() + text_.size(), number);
            if (ec != std::errc()) {
                return Fail("bad number");
            }
            pos_ = static_cast<std::size_t>(end - text_.data());
            // from_chars stops at the first character it cannot use, so "12.5" would give 12 with
            // ".5" left over. This test names the real reason instead of a stray character later.
            if (pos_ < text_.size() &&
                (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E')) {
                return Fail("a number with a fraction or exponent");
            }
            return JsonValue(number);
        }
        return Fail("unexpected character");
    }

    std::optional<JsonValue> ArrayValue(int depth) {
        ++pos_;
        JsonValue::Array items;
        SkipBlanks();
        // The empty array is settled here because the loop demands a value on each round. That is
        // also why "[1,]" fails: after the comma Value meets the bracket.
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return JsonValue(std::move(items));
        }
        for (;;) {
            std::optional<JsonValue> item = Value(depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
            SkipBlanks();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
            } else if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return JsonValue(std::move(items));
            } else {
                return Fail("expected , or ]");
            }
        }
    }

    // Members are appended in the order of the text with no search for an earlier one of the same
    // name, so duplicates are all kept.
    std::optional<JsonValue> ObjectValue(int depth) {
        ++pos_;
        JsonValue::Object members;
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return JsonValue(std::move(members));
        }
        for (;;) {
            SkipBlanks();
            // Checked before String is called, because String steps over its first character
            // without looking at it. A comma before the closing brace also ends up here.
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                return Fail("expected a member name");
            }
            std::optional<std::string> key = String();
            if (!key) {
                return std::nullopt;
            }
            SkipBlanks();
            if (pos_ >= text_.size() || text_[pos_] != ':') {
                return Fail("expected :");
            }
            ++pos_;
            std::optional<JsonValue> member = Value(depth + 1);
            if (!member) {
                return std::nullopt;
            }
            members.emplace_back(std::move(*key), std::move(*member));
            SkipBlanks();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
            } else if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return JsonValue(std::move(members));
            } else {
                return Fail("expected , or }");
            }
        }
    }

    // Reads exactly four hex digits at `pos_` and moves past them only on success.
    std::optional<unsigned> Hex4() {
        if (pos_ + 4 > text_.size()) {
            return std::nullopt;
        }
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
        // from_chars succeeds on a shorter run too: "00g1" gives 0 after two digits. Comparing
        // `end` makes sure all four were used.
        if (ec != std::errc() || end != text_.data() + pos_ + 4) {
            return std::nullopt;
        }
        pos_ += 4;
        return value;
    }

    // A code point of the string: only U+0000..U+00FF stand for bytes.
    bool AddCodePoint(std::uint32_t codePoint, std::string* out) {
        // Strings hold one byte per character, so U+00E9 becomes the byte 0xE9 while U+20AC has no
        // byte and fails. Surrogate escapes lie above the limit as well, so pairs need no joining.
        if (codePoint > 0xFF) {
            Fail("a character above U+00FF in a byte string");
            return false;
        }
        *out += static_cast<char>(static_cast<unsigned char>(codePoint));
        return true;
    }

    // Starts on the opening quote and returns the bytes with escapes resolved. Running off the
    // end, even right after a backslash, leaves the loop and fails as unterminated.
    std::optional<std::string> String() {
        ++pos_;
        std::string out;
        while (pos_ < text_.size()) {
            auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c < 0x20) {
                Fail("a control character inside a string");
                return std::nullopt;
            }
            if (c == '\\') {
                if (++pos_ >= text_.size()) {
                    break;
                }
                char e = text_[pos_++];
                switch (e) {
                    case '"':
                    case '\\':
                    case '/':
                        out += e;
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        std::optional<unsigned> value = Hex4();
                        if (!value || !AddCodePoint(*value, &out)) {
                            // When AddCodePoint was the one to refuse, its message is already
                            // stored and stays; this one shows only when the digits are bad.
                            Fail("bad \\u escape");
                            return std::nullopt;
                        }
                        break;
                    }
                    default:
                        Fail("bad escape");
                        return std::nullopt;
                }
                continue;
            }
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos_;
                continue;
            }
            char32_t codePoint = 0;
            const std::size_t length = DecodeUtf8(text_, pos_, &codePoint);
            if (length != 0) {
                if (!AddCodePoint(codePoint, &out)) {
                    return std::nullopt;
                }
                pos_ += length;
                continue;
            }
            Fail("a character above U+00FF or bad UTF-8 in a string");
            return std::nullopt;
        }
        Fail("unterminated string");
        return std::nullopt;
    }

    // A reference and not a copy, so the text must outlive the Reader.
    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

// `error` may be null, and it is written only on failure, so a caller should not take an old
// message in it for a new one. A JSON null comes back as a value; only a failure gives an empty
// optional.
std::optional<JsonValue> ParseJson(const std::string& text, std::string* error) {
    Reader reader(text);
    std::optional<JsonValue> value = reader.Document();
    if (!value && error) {
        *error = reader.error;
    }
    return value;
}

}  // namespace platform::scenario
