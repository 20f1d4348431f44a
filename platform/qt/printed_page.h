// What a printed page holds, laid out so that nothing the program drew is lost: the text drawn
// at one height is one line; its tabs are expanded to the stops of every eighth character; a
// line wider than the paper goes on over the next lines, indented, with its breaks at the
// starts of fields so that columns stay in step; lines that no longer fit go on a new sheet.
#pragma once

#include <string>
#include <vector>

namespace platform::qt {

class PrintedPage {
  public:
    // A page of `columns` characters per line and `rows` lines (at least one each).
    PrintedPage(int columns, int rows);

    // Text drawn at (x, y) in character cells: `column` is x over the average character width.
    void Add(int y, int column, const std::string& text);
    bool empty() const { return drawn_.empty(); }
    void Clear() { drawn_.clear(); }

    // The sheets the page needs, each a list of lines from the top.
    std::vector<std::vector<std::string>> Sheets() const;

  private:
    struct Drawn {
        int y;
        int column;
        std::string text;
    };
    std::vector<std::string> Lines() const;
    std::vector<std::string> Wrapped(const std::string& line) const;

    int columns_;
    int rows_;
    std::vector<Drawn> drawn_;
};

// A line's tabs expanded to the stops of every eighth character.
std::string ExpandTabs(const std::string& text);

}  // namespace platform::qt
