#include "printed_page.h"

#include <algorithm>
#include <map>

namespace platform::qt {
namespace {

constexpr int kTabStop = 8;
constexpr int kContinuationIndent = 16;  // two tab stops: the width of a report's captions

bool IsSeparator(char c) {
    return c == ' ' || c == ',';
}

}  // namespace

std::string ExpandTabs(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            out.append(static_cast<std::size_t>(kTabStop - out.size() % kTabStop), ' ');
        } else {
            out += c;
        }
    }
    return out;
}

PrintedPage::PrintedPage(int columns, int rows)
    : columns_(std::max(1, columns)), rows_(std::max(1, rows)) {}

void PrintedPage::Add(int y, int column, const std::string& text) {
    drawn_.push_back({y, std::max(0, column), text});
}

// The text drawn at each height, from the top, its pieces in the order of their columns. A
// piece continues the text before it; one that starts further right is reached with blanks.
std::vector<std::string> PrintedPage::Lines() const {
    std::map<int, std::vector<const Drawn*>> byHeight;
    for (const Drawn& d : drawn_) {
        byHeight[d.y].push_back(&d);
    }
    std::vector<std::string> lines;
    for (auto& [y, pieces] : byHeight) {
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const Drawn* a, const Drawn* b) { return a->column < b->column; });
        std::string raw;
        for (const Drawn* piece : pieces) {
            if (static_cast<int>(raw.size()) < piece->column) {
                raw.append(static_cast<std::size_t>(piece->column) - raw.size(), ' ');
            }
            raw += piece->text;
        }
        lines.push_back(ExpandTabs(raw));
    }
    return lines;
}

// A line cut to the paper's width: the first part from the left edge, the rest indented. A cut
// goes before a field (after a blank or a comma) where there is one, else at the edge. A part
// after the first that holds only blanks (the tabs that end a heading line) is not printed: it
// would be an empty line in the middle of the report.
std::vector<std::string> PrintedPage::Wrapped(const std::string& line) const {
    std::vector<std::string> parts;
    const int indent = columns_ >= 2 * kContinuationIndent ? kContinuationIndent : 0;
    std::size_t start = 0;
    while (true) {
        const bool first = start == 0;
        const std::size_t room = static_cast<std::size_t>(first ? columns_ : columns_ - indent);
        std::size_t cut = line.size();
        if (line.size() - start > room) {
            cut = start + room;
            while (cut > start && !(line[cut] != ' ' && IsSeparator(line[cut - 1]))) {
                --cut;
            }
            if (cut == start) {
                cut = start + room;
            }
        }
        std::string part = line.substr(start, cut - start);
        // A part that was cut loses the blanks before the cut; the line's last part is kept.
        while (cut < line.size() && !part.empty() && part.back() == ' ') {
            part.pop_back();
        }
        if (first || part.find_first_not_of(' ') != std::string::npos) {
            parts.push_back(std::string(first ? 0 : static_cast<std::size_t>(indent), ' ') + part);
        }
        if (cut == line.size()) {
            return parts;
        }
        start = cut;
    }
}

std::vector<std::vector<std::string>> PrintedPage::Sheets() const {
    std::vector<std::vector<std::string>> sheets;
    for (const std::string& line : Lines()) {
        for (std::string& part : Wrapped(line)) {
            if (sheets.empty() || static_cast<int>(sheets.back().size()) >= rows_) {
                sheets.emplace_back();
            }
            sheets.back().push_back(std::move(part));
        }
    }
    return sheets;
}

}  // namespace platform::qt
