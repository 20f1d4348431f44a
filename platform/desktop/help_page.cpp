/*
 * Turns an HTML help page into plain text together with offsets into that text for headings, bold
 * runs, links and anchors. The page is read once from front to back: opening tags settle the line
 * ends they need and note the current text length, and closing tags turn that note into a range. A
 * blank between words is held back until something visible follows, which keeps it out of a range
 * that starts there. The remaining functions serve the window around the page: anchor and title, a
 * search without regard to case, and a last-in, first-out list of places.
 */
#include "help_page.h"

#include <cctype>
#include <cstdlib>

#include "platform/win.h"

namespace platform::desktop {
namespace {

// The length never changes, so an offset found in the lowered text is also good in the original;
// Attribute and FindInHelp rely on this. The cast to unsigned char is needed because tolower is
// undefined for negative values, which bytes above 127 can be.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The value of attribute `name` in a tag's text ("a href=\"#500\""), or "".
std::string Attribute(const std::string& tag, const std::string& name) {
    const std::string lower = Lower(tag);
    for (std::size_t at = lower.find(name); at != std::string::npos;
         at = lower.find(name, at + 1)) {
        // A blank must stand before the name and '=' after it, so looking for "id" passes over
        // "data-id=" and "width=".
        const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
        std::size_t next = at + name.size();
        while (next < lower.size() && std::isspace(static_cast<unsigned char>(lower[next]))) {
            ++next;
        }
        if (!wordStart || next >= lower.size() || lower[next] != '=') {
            continue;
        }
        ++next;
        while (next < tag.size() && std::isspace(static_cast<unsigned char>(tag[next]))) {
            ++next;
        }
        if (next < tag.size() && (tag[next] == '"' || tag[next] == '\'')) {
            const std::size_t close = tag.find(tag[next], next + 1);
            // The value is cut from the tag as written, so "#Top" keeps its capital. Without a
            // closing quote it runs to the end of the tag.
            return tag.substr(next + 1,
                              close == std::string::npos ? std::string::npos : close - next - 1);
        }
        std::size_t end = next;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end]))) {
            ++end;
        }
        return tag.substr(next, end - next);
    }
    return "";
}

// The character an entity (without & and ;) stands for, as a Windows-1252 byte; 0 when unknown.
char Entity(const std::string& name) {
    static const std::map<std::string, char> named = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                                      {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    if (auto found = named.find(name); found != named.end()) {
        return found->second;
    }
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const long code = std::strtol(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
        // "#x41" gives 65, 'A'; "#8217" does not fit in a byte and counts as unknown, so Read
        // leaves it in the text as it was written.
        if (code > 0 && code < 256) {
            return static_cast<char>(code);
        }
    }
    return 0;
}

// Good for one page: Read moves the result out, and the state below is not reset.
class PageReader {
  public:
    HelpPage Read(const std::string& html) {
        std::size_t at = 0;
        while (at < html.size()) {
            if (html[at] == '<') {
                const std::size_t close = html.find('>', at);
                if (close == std::string::npos) {
                    // A '<' that is never closed ends the page; what follows it is dropped.
                    break;
                }
                Tag(html.substr(at + 1, close - at - 1));
                at = close + 1;
            } else if (html[at] == '&') {
                const std::size_t semicolon = html.find(';', at);
                // At most seven characters may stand between '&' and ';', so a lone '&' in running
                // text is not paired with a distant semicolon.
                const char c = semicolon != std::string::npos && semicolon - at <= 8
                                   ? Entity(html.substr(at + 1, semicolon - at - 1))
                                   : 0;
                if (c != 0) {
                    Character(c);
                    at = semicolon + 1;
                } else {
                    Character('&');
                    ++at;
                }
            } else {
                Character(html[at]);
                ++at;
            }
        }
        // Whatever breaks the last tags left, the text ends in exactly one line end, even for an
        // empty page.
        TrimBlanks();
        while (!page_.text.empty() && page_.text.back() == '\n') {
            page_.text.pop_back();
        }
        page_.text += '\n';
        return std::move(page_);
    }

  private:
    void Tag(const std::string& tag) {
        const bool closing = !tag.empty() && tag[0] == '/';
        std::size_t nameEnd = closing ? 1 : 0;
        while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) {
            ++nameEnd;
        }
        const std::string name = Lower(tag.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));
        // Tested apart from hidden_, because the title stands inside the head, whose other text is
        // not shown.
        if (name == "title") {
            inTitle_ = !closing;
        } else if (name == "head" || name == "script" || name == "style") {
            hidden_ = !closing;
        } else if (name == "h1" || name == "h2" || name == "h3" || name == "h4" || name == "h5" ||
                   name == "h6") {
            if (closing) {
                TrimBlanks();
                // The range is taken before the break below, so it leaves out the line ends:
                // "<h1>Tally</h1>" at the top gives 0 to 5.
                page_.headings.push_back({headingStart_, page_.text.size()});
            } else {
                Break(2);
                headingStart_ = page_.text.size();
            }
            // After an opening tag this adds nothing, since the break above has already made the
            // empty line.
            Break(2);
        } else if (name == "p" || name == "div" || name == "dl" || name == "table") {
            Break(2);
        } else if (name == "br" || name == "dt" || name == "tr") {
            Break(1);
        } else if (name == "ul" || name == "ol") {
            Break(2);
            if (closing) {
                // A closing tag without an open list must not pop an empty vector.
                if (!lists_.empty()) {
                    lists_.pop_back();
                }
            } else {
                lists_.push_back(name == "ol" ? 1 : 0);
            }
        } else if (name == "li" && !closing) {
            Break(1);
            Indent();
            if (!lists_.empty() && lists_.back() > 0) {
                Raw(std::to_string(lists_.back()++) + ". ");
            } else {
                Raw("\x95 ");  // a bullet
            }
        } else if (name == "dd") {
            Break(1);
            if (!closing) {
                Raw("    ");
            }
        } else if (name == "b" || name == "strong") {
            // Nested b and strong tags make one range, from the outermost opening to its closing;
            // a stray closing tag leaves the depth at 0.
            if (closing && boldDepth_ > 0 && --boldDepth_ == 0) {
                page_.bold.push_back({boldStart_, page_.text.size()});
            } else if (!closing && boldDepth_++ == 0) {
                PlaceBlank();
                boldStart_ = page_.text.size();
            }
        } else if (name == "a") {
            Anchor(tag, closing);
        }
        if (!closing) {
            // Done after the tag's own breaks, so the id of a heading or paragraph points at its
            // first character and not at the line ends before it.
            NameAnchor(Attribute(tag, "id"));
        }
    }

    void NameAnchor(const std::string& anchor) {
        // When a name occurs twice, the first place keeps it.
        if (!anchor.empty() && page_.anchors.count(anchor) == 0) {
            page_.anchors[anchor] = page_.text.size();
        }
    }

    // A blank held back before a run that starts here goes before it, not into it.
    void PlaceBlank() {
        // In "one <b>two</b>" the blank goes in before the start is noted, so the bold range is 4
        // to 7. At the start of the text, after a line end or after another space the blank is
        // dropped.
        if (blank_ && !page_.text.empty() && page_.text.back() != '\n' &&
            page_.text.back() != ' ') {
            page_.text += ' ';
        }
        blank_ = false;
    }

    void Anchor(const std::string& tag, bool closing) {
        if (closing) {
            // An anchor with no href leaves the target empty and records no link. Clearing the
            // target afterwards keeps a second closing tag from recording the link again.
            if (!linkTarget_.empty()) {
                page_.links.push_back({{linkStart_, page_.text.size()}, linkTarget_});
                linkTarget_.clear();
            }
            return;
        }
        PlaceBlank();
        NameAnchor(Attribute(tag, "name"));
        linkTarget_ = Attribute(tag, "href");
        linkStart_ = page_.text.size();
    }

    void Character(char c) {
        if (inTitle_) {
            page_.title += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
            return;
        }
        if (hidden_) {
            return;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank_ = true;  // runs of blanks and line ends are one blank, as in a browser
            return;
        }
        PlaceBlank();
        page_.text += c;
    }

    void Raw(const std::string& text) {
        page_.text += text;
        blank_ = false;
    }

    void Indent() {
        // The outermost list is not indented; an item two lists deep gets four spaces.
        for (std::size_t level = 1; level < lists_.size(); ++level) {
            Raw("    ");
        }
    }

    void TrimBlanks() {
        blank_ = false;
        while (!page_.text.empty() && page_.text.back() == ' ') {
            page_.text.pop_back();
        }
    }

    // The text goes on after `lines` line ends (2: an empty line between paragraphs); the page
    // starts with none.
    void Break(int lines) {
        // Trailing spaces go first, or they would hide the line ends counted below. Only the
        // missing ones are added, so adjoining tags do not pile up empty lines, and two br in a
        // row still make one line end.
        TrimBlanks();
        std::string& text = page_.text;
        int ends = 0;
        for (std::size_t i = text.size(); i > 0 && text[i - 1] == '\n'; --i) {
            ++ends;
        }
        if (text.empty()) {
            return;
        }
        for (; ends < lines; ++ends) {
            text += '\n';
        }
    }

    HelpPage page_;
    bool inTitle_ = false;
    bool hidden_ = false;
    bool blank_ = false;
    std::size_t headingStart_ = 0;
    int boldDepth_ = 0;
    std::size_t boldStart_ = 0;
    // Empty while no link is open.
    std::string linkTarget_;
    std::size_t linkStart_ = 0;
    std::vector<int> lists_;  // 0 for a bulleted list, else the next item's number
};

}  // namespace

HelpPage ReadHelpPage(const std::string& html) {
    return PageReader().Read(html);
}

// Context 500 gives "500", without the '#' that a link's target carries, as the names in
// HelpPage::anchors are kept.
std::string HelpAnchor(UINT command, DWORD data) {
    return command == HELP_CONTEXT ? std::to_string(data) : std::string();
}

std::string HelpWindowTitle(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return (slash == std::string::npos ? path : path.substr(slash + 1)) + " - Help";
}

std::optional<std::size_t> FindInHelp(const std::string& text, const std::string& needle,
                                      std::size_t from) {
    if (needle.empty() || needle.size() > text.size()) {
        return std::nullopt;
    }
    const std::string haystack = Lower(text);
    const std::string wanted = Lower(needle);
    // In "Tally tally", "TALLY" from 1 is found at 6; from 7 the first search fails and the second
    // gives 0. A start past the end simply wraps round.
    std::size_t found = haystack.find(wanted, from < haystack.size() ? from : haystack.size());
    if (found == std::string::npos) {
        found = haystack.find(wanted);
    }
    return found == std::string::npos ? std::nullopt : std::optional<std::size_t>(found);
}

// The place is taken off the list, so repeated calls walk further back until nullopt.
std::optional<std::size_t> HelpHistory::Back() {
    if (places_.empty()) {
        return std::nullopt;
    }
    const std::size_t place = places_.back();
    places_.pop_back();
    return place;
}

}  // namespace platform::desktop
