// The help window's content and moves, apart from any toolkit: the product's help file (a plain
// HTML page) read into text with its headings, bold runs, links and anchors; the search that a
// help window's Search field runs; and the Back history of the places shown. A backend whose
// toolkit shows HTML itself (Qt) takes only the anchor and title rules from here.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::desktop {

struct HelpRange {
    std::size_t start = 0;
    std::size_t end = 0;  // one past the last character
    bool operator==(const HelpRange&) const = default;
};

struct HelpLink {
    HelpRange range;
    std::string target;  // "#name" inside the page, else an address to leave to the system
};

// The page as text: paragraphs end with '\n', characters are the file's bytes (Windows-1252).
struct HelpPage {
    std::string title;
    std::string text;
    std::vector<HelpRange> headings;  // h1 to h6
    std::vector<HelpRange> bold;
    std::vector<HelpLink> links;
    std::map<std::string, std::size_t> anchors;  // a name or id and where its text begins
};

HelpPage ReadHelpPage(const std::string& html);

// The anchor a help command opens the page at: a context number names the anchor of that
// number; every other command opens the page at its top ("").
std::string HelpAnchor(UINT command, DWORD data);
// The help window's title for the help file at `path` (either separator).
std::string HelpWindowTitle(const std::string& path);

// Where `needle` next occurs in `text` from `from` on, without regard to case, and then round
// from the start; nullopt when nowhere (or when `needle` is empty).
std::optional<std::size_t> FindInHelp(const std::string& text, const std::string& needle,
                                      std::size_t from);

// The places shown, for Back: each opening (a link followed, Contents, the program's call)
// leaves the place it leaves behind.
class HelpHistory {
  public:
    void Left(std::size_t place) { places_.push_back(place); }
    bool CanGoBack() const { return !places_.empty(); }
    std::optional<std::size_t> Back();
    void Clear() { places_.clear(); }

  private:
    std::vector<std::size_t> places_;
};

}  // namespace platform::desktop
