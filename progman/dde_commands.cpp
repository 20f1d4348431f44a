/*
 * Parses a DDE execute string in one pass from left to right, without backtracking.
 * ParseDdeCommands holds the grammar and asks a Reader for one piece at a time; the Reader's
 * position is the only state they share. The result is all or nothing: one malformed command
 * discards those already read.
 */
#include "dde_commands.h"

#include <cctype>

namespace progman {

namespace {

// A cursor over the text. It keeps a reference, so the string must outlive the reader.
class Reader {
  public:
    explicit Reader(const std::string& text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void SkipBlanks() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) {
            ++pos_;
        }
    }
    // Skips blanks first and consumes the character only on a match, so a failed call can be
    // followed by a try for another one.
    bool Take(char c) {
        SkipBlanks();
        if (Peek() != c) {
            return false;
        }
        ++pos_;
        return true;
    }
    std::string Name() {
        SkipBlanks();
        std::string name;
        while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) != 0)) {
            name += text_[pos_++];
        }
        return name;
    }
    // One parameter: quoted, or up to the next comma or closing parenthesis.
    std::optional<std::string> Param() {
        SkipBlanks();
        std::string value;
        if (Peek() == '"') {
            ++pos_;
            while (!AtEnd() && Peek() != '"') {
                value += text_[pos_++];
            }
            // The loop stopped at a quote or at the end, so this fails only for a quote that is
            // never closed.
            if (!Take('"')) {
                return std::nullopt;
            }
            return value;
        }
        // An opening parenthesis or a quote also ends a bare value; the caller then finds neither
        // comma nor closing parenthesis and refuses the text.
        while (!AtEnd() && Peek() != ',' && Peek() != ')' && Peek() != '(' && Peek() != '"') {
            value += text_[pos_++];
        }
        // Inner blanks stay: "A B ," gives "A B".
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
            value.pop_back();
        }
        return value;
    }

  private:
    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<DdeCommand>> ParseDdeCommands(const std::string& text) {
    Reader reader(text);
    std::vector<DdeCommand> commands;
    for (reader.SkipBlanks(); !reader.AtEnd(); reader.SkipBlanks()) {
        DdeCommand command;
        if (!reader.Take('[')) {
            return std::nullopt;
        }
        command.name = reader.Name();
        if (command.name.empty()) {
            return std::nullopt;
        }
        // "[X]" and "[X()]" both give no parameters, while "[X(a,)]" gives "a" and an empty one.
        if (reader.Take('(') && !reader.Take(')')) {
            do {
                std::optional<std::string> param = reader.Param();
                if (!param) {
                    return std::nullopt;
                }
                command.params.push_back(*param);
            } while (reader.Take(','));
            if (!reader.Take(')')) {
                return std::nullopt;
            }
        }
        if (!reader.Take(']')) {
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    // Text that is empty or all blanks counts as malformed, not as an empty list.
    if (commands.empty()) {
        return std::nullopt;
    }
    return commands;
}

}  // namespace progman
