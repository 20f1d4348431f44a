// Reading a scenario into records. Every fault is found here, before the program runs, except
// those that depend on the program's state (no such control, a missing answer).
#include "scenario.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "scenario_words.h"

namespace platform::scenario {
namespace {

// A fault in the line being read; caught by ReadScenario, which adds the line number.
struct LineFault {
    std::string message;
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Changes ASCII letters only, whatever the locale. The bytes of multi-byte UTF-8 characters pass
// unchanged, and the length stays the same.
std::string ToLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Whole word as an integer in [minimum, maximum]; "0x" hexadecimal when allowHex.
std::int64_t ParseNumber(const std::string& word, std::int64_t minimum, std::int64_t maximum,
                         const std::string& what, bool allowHex = false) {
    std::int64_t value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    int base = 10;
    // A bare "0x" is too short for this branch; it is read as decimal and refused at the x.
    // "0x300" skips two characters and gives 768.
    if (allowHex && word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        first += 2;
        base = 16;
    }
    // from_chars takes a minus sign but skips no blanks, and it stops at the first character that
    // is no digit. Comparing end with last therefore refuses "12a". A number too large for 64 bits
    // also sets the error, so it is reported as bad and not as out of range.
    auto [end, error] = std::from_chars(first, last, value, base);
    if (word.empty() || error != std::errc() || end != last || *first == '+') {
        throw LineFault{"bad number " + Quoted(word) + " for " + what};
    }
    if (value < minimum || value > maximum) {
        throw LineFault{"number " + Quoted(word) + " for " + what + " is out of range (" +
                        std::to_string(minimum) + " to " + std::to_string(maximum) + ")"};
    }
    return value;
}

// 0 = Sunday, as DOS counts.
int DayOfWeek(int year, int month, int day) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day shifts only the dates after
    // it. For 2000-01-01 the year becomes 1999 and the sum 1999 + 499 - 19 + 4 + 0 + 1 = 2484,
    // which leaves 6, a Saturday.
    if (month < 3) {
        --year;
    }
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

DosDate ParseDate(const std::string& word) {
    auto digits = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i) {
            if (word[i] < '0' || word[i] > '9') {
                return false;
            }
        }
        return true;
    };
    // The length is tested first, since the fixed positions and the digits helper index the word
    // without a check of their own.
    if (word.size() != 10 || word[4] != '-' || word[7] != '-' || !digits(0, 4) || !digits(5, 2) ||
        !digits(8, 2)) {
        throw LineFault{"bad date " + Quoted(word) + " (expected YYYY-MM-DD)"};
    }
    DosDate date;
    // The three fields hold nothing but digits here, so stoi cannot throw. The range test below
    // checks the month before DosDaysInMonth is given it.
    date.year = std::stoi(word.substr(0, 4));
    date.month = std::stoi(word.substr(5, 2));
    date.day = std::stoi(word.substr(8, 2));
    // The packed DOS date reaches from 1980 to 2107.
    if (date.year < 1980 || date.year > 2107 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DosDaysInMonth(date.month, date.year)) {
        throw LineFault{"bad date " + Quoted(word) + " (no such day between 1980 and 2107)"};
    }
    // Needs the checks above: the month indexes a table of twelve entries.
    date.dayOfWeek = DayOfWeek(date.year, date.month, date.day);
    return date;
}

// "3.10" gives 0x0A03, as GetVersion reports it. One digit after the point is tenths: "3.1" is
// 3.10.
std::int64_t ParseVersion(const std::string& word) {
    // The split is at the first point. Without one the minor part is empty and refused, and
    // "3.1.1" fails because its minor part "1.1" is not all digits.
    std::size_t dot = word.find('.');
    std::string major = word.substr(0, dot);
    std::string minor = dot == std::string::npos ? "" : word.substr(dot + 1);
    auto allDigits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    // The limits on length also keep both numbers within what stoi can hold.
    if (!allDigits(major) || !allDigits(minor) || minor.size() > 2 || major.size() > 3) {
        throw LineFault{"bad version " + Quoted(word) + " (expected X.YY, as 3.10)"};
    }
    int majorValue = std::stoi(major);
    // "3.1" gives 1 * 10 = 10, while "3.01" stays 1. With the major number in the low byte the
    // results are 0x0A03 and 0x0103.
    int minorValue = std::stoi(minor) * (minor.size() == 1 ? 10 : 1);
    if (majorValue > 255) {
        throw LineFault{"bad version " + Quoted(word) + " (major number above 255)"};
    }
    return majorValue | (minorValue << 8);
}

// The words after the line's kind.
class Arguments {
  public:
    // The words are held by reference, so the vector must outlive this object; the kind is copied.
    Arguments(const std::vector<Word>& words, std::string kind)
        : words_(words), kind_(std::move(kind)) {}

    bool More() const { return next_ < words_.size(); }

    // Hands out the next word and moves on. `what` serves only the error message. The reference
    // leads into the caller's vector and stays good after further calls.
    const Word& Take(const std::string& what) {
        if (!More()) {
            throw LineFault{"missing " + what + " after " + kind_};
        }
        return words_[next_++];
    }

    // An unquoted keyword, lower-cased; "" when the next word is quoted.
    std::string Keyword(const std::string& what) {
        const Word& word = Take(what);
        // A quoted word becomes "", which matches none of the keywords the callers test for, so
        // quoting a keyword ends in their own error message.
        return word.quoted ? "" : ToLower(word.utf8);
    }

    void End() {
        if (More()) {
            throw LineFault{"extra argument " + Quoted(words_[next_].utf8) + " after " + kind_};
        }
    }

    // The rest as key=value options, each at most once and of the allowed names.
    std::map<std::string, std::string> Options(const std::vector<std::string>& allowed) {
        // Consumes everything that is left, so words without a key of their own have to be taken
        // before this call.
        std::map<std::string, std::string> options;
        while (More()) {
            const Word& word = words_[next_++];
            std::size_t eq = word.utf8.find('=');
            // The split is at the first "=", so a value may contain more of them. A quoted word,
            // or one without "=", gets an empty key, which no allowed name equals, and so ends as
            // an unknown argument.
            std::string key = word.quoted || eq == std::string::npos ? "" : word.utf8.substr(0, eq);
            bool known = false;
            for (const std::string& name : allowed) {
                known = known || name == ToLower(key);
            }
            if (!known) {
                throw LineFault{"unknown argument " + Quoted(word.utf8) + " for " + kind_};
            }
            // emplace leaves an existing entry alone and reports false. Keys are lower-cased
            // first, so "FREE=1 free=2" counts as given twice; values keep their case.
            if (!options.emplace(ToLower(key), word.utf8.substr(eq + 1)).second) {
                throw LineFault{"argument " + key + "= given twice"};
            }
        }
        return options;
    }

    const std::string& Kind() const { return kind_; }

  private:
    const std::vector<Word>& words_;
    std::string kind_;
    // Word 0 is the kind itself.
    std::size_t next_ = 1;
};

// Turns a word into the program's single bytes. The select and type lines need this; paths are
// stored as the UTF-8 they were written in.
std::string ProgramText(const Word& word, const std::string& what) {
    std::optional<std::string> bytes = Utf8ToBytes(word.utf8);
    if (!bytes) {
        throw LineFault{what + " " + Quoted(word.utf8) +
                        " has a character above U+00FF (program text is single bytes)"};
    }
    return *bytes;
}

int ControlId(Arguments& args) {
    // The range covers a 16-bit id written either as signed or as unsigned. -1 and 65535 are both
    // accepted and stay different numbers in the record.
    return static_cast<int>(ParseNumber(args.Take("control id").utf8, -32768, 65535, "control id"));
}

void ReadDrive(Arguments& args, ScenarioLine* line) {
    const std::string& letter = args.Take("drive letter (as C:)").utf8;
    // An empty quoted word has no first character. The length is then tested before the second
    // character is read.
    char l = letter.empty() ? 0 : letter[0];
    if (letter.size() != 2 || letter[1] != ':' ||
        !((l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z'))) {
        throw LineFault{"bad drive letter " + Quoted(letter) + " (expected a letter and a colon)"};
    }
    // Stored in upper case, so "c:" and "C:" give the same letter.
    line->drive.letter = static_cast<char>(l >= 'a' ? l - 'a' + 'A' : l);
    // Only type= is required. Without free= or root= the record keeps the values it was created
    // with.
    auto options = args.Options({"type", "free", "root"});
    auto type = options.find("type");
    if (type == options.end()) {
        throw LineFault{"missing type= after drive"};
    }
    static const std::map<std::string, UINT> types = {{"fixed", DRIVE_FIXED},
                                                      {"removable", DRIVE_REMOVABLE},
                                                      {"remote", DRIVE_REMOTE},
                                                      {"none", DRIVE_NONE}};
    auto found = types.find(ToLower(type->second));
    if (found == types.end()) {
        throw LineFault{"bad drive type " + Quoted(type->second) +
                        " (expected fixed, removable, remote or none)"};
    }
    line->drive.type = found->second;
    if (auto free = options.find("free"); free != options.end()) {
        // Written in full, so no sign and no range beyond what 64 bits hold.
        line->drive.freeBytes =
            static_cast<std::uint64_t>(ParseNumber(free->second, 0, INT64_MAX, "free"));
    }
    if (auto root = options.find("root"); root != options.end()) {
        // "root=" passes Options with an empty value, so it has to be refused here.
        if (root->second.empty()) {
            throw LineFault{"empty root= for drive"};
        }
        line->drive.root = root->second;
    }
}

void ReadPrinter(Arguments& args, ScenarioLine* line) {
    auto options = args.Options({"vertres", "horzres", "height", "leading", "avgwidth"});
    // The metrics are 16-bit signed values on the device; a zero height or width would leave
    // the program dividing by zero, which no printer reports.
    auto value = [&](const char* name, int minimum, int* field) {
        // An option that was not given leaves its field untouched, so a printer line may name just
        // the metrics it changes. The name also appears in the error when the number is bad.
        if (auto it = options.find(name); it != options.end()) {
            *field = static_cast<int>(ParseNumber(it->second, minimum, 32767, name));
        }
    };
    value("vertres", 1, &line->printer.vertres);
    value("horzres", 1, &line->printer.horzres);
    value("height", 1, &line->printer.height);
    value("leading", 0, &line->printer.leading);
    value("avgwidth", 1, &line->printer.avgwidth);
}

// Picks the branch by kind, which the caller has already lower-cased, and fills just the fields
// that kind uses. Faults leave by throwing LineFault, possibly with the record half filled; the
// caller then drops it.
void ReadArguments(const std::string& kind, Arguments& args, ScenarioLine* line) {
    if (kind == "date") {
        line->kind = LineKind::Date;
        line->date = ParseDate(args.Take("date (YYYY-MM-DD)").utf8);
    } else if (kind == "version") {
        line->kind = LineKind::Version;
        line->number = ParseVersion(args.Take("version (X.YY)").utf8);
    } else if (kind == "ctl3d") {
        std::string what = args.Keyword("version or fail");
        if (what == "version") {
            line->kind = LineKind::Ctl3dVersion;
            // The one number that may be written in hexadecimal.
            line->number =
                ParseNumber(args.Take("version number").utf8, 0, 0xFFFF, "ctl3d version", true);
        } else if (what == "fail") {
            line->kind = LineKind::Ctl3dFail;
        } else {
            throw LineFault{"expected version or fail after ctl3d"};
        }
    } else if (kind == "another-copy") {
        line->kind = LineKind::AnotherCopy;
    } else if (kind == "drive") {
        line->kind = LineKind::Drive;
        ReadDrive(args, line);
    } else if (kind == "sysdir") {
        line->kind = LineKind::Sysdir;
        const Word& word = args.Take("path or none");
        // Quoting tells a path from the keyword: an unquoted none in any case means no directory,
        // while "none" in quotes is a path of that name.
        line->none = !word.quoted && ToLower(word.utf8) == "none";
        line->path = line->none ? "" : word.utf8;
        if (!line->none && line->path.empty()) {
            throw LineFault{"empty path after sysdir"};
        }
    } else if (kind == "progman") {
        line->kind = LineKind::Progman;
        std::string mode = args.Keyword("running, starts or absent");
        if (mode == "running") {
            line->progman = ProgmanMode::Running;
        } else if (mode == "starts") {
            line->progman = ProgmanMode::Starts;
        } else if (mode == "absent") {
            line->progman = ProgmanMode::Absent;
        } else {
            throw LineFault{"expected running, starts or absent after progman"};
        }
    } else if (kind == "printer") {
        line->kind = LineKind::Printer;
        ReadPrinter(args, line);
    } else if (kind == "fail") {
        line->kind = LineKind::Fail;
        std::string what = args.Keyword("what fails");
        // Keyword has already lower-cased the name, so GlobalAlloc passes as globalalloc. A quoted
        // name arrives empty and is refused. Only the characters are checked here, not whether the
        // name is one that something acts on.
        if (what.empty() ||
            what.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos) {
            throw LineFault{"bad name of what fails (expected a word such as globalalloc)"};
        }
        line->text = what;
        // The number may be left out and is then 1.
        line->number = args.More() ? ParseNumber(args.Take("N").utf8, 1, 1000000, "fail") : 1;
    } else if (kind == "exec") {
        if (args.Keyword("real") != "real") {
            throw LineFault{"expected real after exec"};
        }
        line->kind = LineKind::ExecReal;
    } else if (kind == "answer") {
        line->kind = LineKind::Answer;
        std::string name = args.Keyword("OK, Cancel, Yes, No or Retry");
        static const std::map<std::string, int> answers = {
            {"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES}, {"no", IDNO}, {"retry", IDRETRY}};
        auto found = answers.find(name);
        if (found == answers.end()) {
            throw LineFault{"expected OK, Cancel, Yes, No or Retry after answer"};
        }
        line->answer = found->second;
    } else if (kind == "save") {
        line->kind = LineKind::Save;
        const Word& word = args.Take("path, cancel or fail");
        // Quoting makes "cancel" or "fail" a file name instead of an outcome. An empty quoted word
        // matches neither and is caught by the test for an empty path.
        std::string keyword = word.quoted ? "" : ToLower(word.utf8);
        if (keyword == "cancel") {
            line->choice = DialogChoice::Cancel;
        } else if (keyword == "fail") {
            line->choice = DialogChoice::Fail;
        } else if (word.utf8.empty()) {
            throw LineFault{"empty path after save"};
        } else {
            line->choice = DialogChoice::Chosen;
            line->path = word.utf8;
        }
    } else if (kind == "print") {
        line->kind = LineKind::Print;
        const Word& word = args.Take("copies=N, cancel or fail");
        std::string keyword = word.quoted ? "" : ToLower(word.utf8);
        if (keyword == "cancel") {
            line->choice = DialogChoice::Cancel;
        } else if (keyword == "fail") {
            line->choice = DialogChoice::Fail;
        } else if (keyword.rfind("copies=", 0) == 0) {
            // The prefix is seven characters long, so "copies=2" leaves "2". A bare "copies="
            // leaves an empty word, which ParseNumber refuses.
            line->choice = DialogChoice::Chosen;
            line->number = ParseNumber(word.utf8.substr(7), 1, 9999, "copies");
        } else {
            throw LineFault{"expected copies=N, cancel or fail after print"};
        }
    } else if (kind == "cancel-print") {
        line->kind = LineKind::CancelPrint;
        // The prefix is compared in lower case but the number is cut from the word as written;
        // both have the same length, so "After=3" leaves "3" after six characters. Unlike the
        // print line, this one does not look at quoting.
        std::string word = args.Take("after=N").utf8;
        if (ToLower(word).rfind("after=", 0) != 0) {
            throw LineFault{"expected after=N after cancel-print"};
        }
        line->number = ParseNumber(word.substr(6), 1, 1000000000, "after");
    } else if (kind == "click") {
        line->kind = LineKind::Click;
        line->id = ControlId(args);
    } else if (kind == "check") {
        line->kind = LineKind::Check;
        line->id = ControlId(args);
        // Anything but the two words is refused, so the comparison below can treat whatever is not
        // "on" as off.
        std::string state = args.Keyword("on or off");
        if (state != "on" && state != "off") {
            throw LineFault{"expected on or off after check ID"};
        }
        line->on = state == "on";
    } else if (kind == "select") {
        line->kind = LineKind::Select;
        line->id = ControlId(args);
        line->text = ProgramText(args.Take("prefix"), "prefix");
    } else if (kind == "type") {
        line->kind = LineKind::Type;
        line->id = ControlId(args);
        line->text = ProgramText(args.Take("text"), "text");
    } else if (kind == "key") {
        line->kind = LineKind::Key;
        // Named keys are told apart by `key` alone. A digit, "-" or "=" shares the value Character
        // and is stored in `text`. A quoted character comes back empty from Keyword and is
        // refused.
        std::string name = args.Keyword("enter, escape, tab, backspace, 0-9, - or =");
        if (name == "enter") {
            line->key = KeyName::Enter;
        } else if (name == "escape") {
            line->key = KeyName::Escape;
        } else if (name == "tab") {
            line->key = KeyName::Tab;
        } else if (name == "backspace") {
            line->key = KeyName::Backspace;
        } else if (name.size() == 1 &&
                   ((name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '=')) {
            line->key = KeyName::Character;
            line->text = name;
        } else {
            throw LineFault{"expected enter, escape, tab, backspace, 0-9, - or = after key"};
        }
    } else if (kind == "close") {
        line->kind = LineKind::Close;
    } else if (kind == "wait") {
        line->kind = LineKind::Wait;
        // A day of virtual time at most: enough for any time-out, safe from wrapping.
        line->number = ParseNumber(args.Take("milliseconds").utf8, 0, 86400000, "wait");
    } else if (kind == "dump") {
        line->kind = LineKind::Dump;
    } else if (kind == "screenshot") {
        line->kind = LineKind::Screenshot;
        line->path = args.Take("file name").utf8;
        if (line->path.empty()) {
            throw LineFault{"empty file name after screenshot"};
        }
    } else {
        throw LineFault{"unknown line " + Quoted(kind)};
    }
    // Reached by every branch that did not throw, so leftover words are an error for all kinds,
    // including those without arguments such as close and dump.
    args.End();
}

}  // namespace

// Rests on the order in which LineKind is declared: a new setting has to stand at or before
// ExecReal, or ReadScenario will take it for an action.
bool IsSetting(LineKind kind) {
    return kind <= LineKind::ExecReal;
}

// Also a range of the enumeration, with both ends included; a kind placed between Answer and
// CancelPrint becomes an answer.
bool IsAnswer(LineKind kind) {
    return kind >= LineKind::Answer && kind <= LineKind::CancelPrint;
}

bool IsInput(LineKind kind) {
    return kind >= LineKind::Click && kind <= LineKind::Close;
}

// The way back from the answer table in ReadArguments; a button added to one has to be added to
// the other. Other ids give an empty string.
std::string AnswerName(int id) {
    switch (id) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "Cancel";
        case IDYES:
            return "Yes";
        case IDNO:
            return "No";
        case IDRETRY:
            return "Retry";
        default:
            return "";
    }
}

// Works line by line and stops at the first fault, so one error is reported at a time. A line
// passes through the UTF-8 check, the split into words, the reading of its arguments and the check
// of its place before it is kept.
ReadResult ReadScenario(const std::string& utf8Text) {
    ReadResult result;
    std::string text = utf8Text;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);  // a byte order mark some editors write
    }
    int lineNumber = 0;
    // Lines count from 1, so 0 means that no answer or action has been seen yet.
    int firstActionLine = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // When no line end is left, npos serves as the length and takes the rest of the text. The
        // next start is then the text's size, which ends the loop; a final line end adds no empty
        // line.
        std::string raw = text.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        ++lineNumber;
        // Lines that end in CR LF still carry the CR after the split.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        // Clears the lines read so far, so a caller that gets an error does not also get half a
        // scenario.
        auto fail = [&](const std::string& message) {
            result.error = "line " + std::to_string(lineNumber) + ": " + message;
            result.scenario.lines.clear();
            return result;
        };
        if (!IsUtf8(raw)) {
            return fail("not UTF-8 text");
        }
        std::string splitError;
        std::optional<SplitLine> split = SplitScenarioLine(raw, &splitError);
        if (!split) {
            return fail(splitError);
        }
        // A line without words gives no record but has been counted, so the numbers in messages
        // match the file.
        if (split->words.empty()) {
            continue;
        }
        ScenarioLine line;
        line.lineNumber = lineNumber;
        line.source = split->source;
        const Word& first = split->words.front();
        // The quotes are put back around a quoted first word, so it matches no kind and is
        // reported as an unknown line.
        std::string kind = first.quoted ? "\"" + first.utf8 + "\"" : ToLower(first.utf8);
        try {
            // Built anew for each line; `split` lives until the end of this pass and keeps the
            // referenced words alive.
            Arguments args(split->words, kind);
            ReadArguments(kind, args, &line);
        } catch (const LineFault& fault) {
            return fail(fault.message);
        }
        if (IsSetting(line.kind) && firstActionLine != 0) {
            return fail(kind +
                        " describes the system and must come before the first answer or "
                        "action (line " +
                        std::to_string(firstActionLine) + ")");
        }
        // Set once, by the first line that is no setting; wait, dump and screenshot go through the
        // same test as clicks and answers.
        if (!IsSetting(line.kind) && firstActionLine == 0) {
            firstActionLine = lineNumber;
        }
        result.scenario.lines.push_back(std::move(line));
    }
    return result;
}

}  // namespace platform::scenario
