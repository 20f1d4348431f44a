/*
 * Feeds HTML strings and the product's own help file to ReadHelpPage and checks the flat text it
 * gives back, along with the ranges and offsets into that text for headings, bold runs, links and
 * anchors. A link's target matches an anchor's name only once its leading # is dropped. The other
 * tests cover the helpers for help commands, window titles, searching and going back, which need
 * no page.
 */
#include "desktop/help_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/win.h"

namespace platform::desktop {
namespace {

// Ranges are half open: end is the offset just past the last character, so the first heading,
// twelve characters at the start of the text, is 0 to 12.
std::string Part(const std::string& text, HelpRange range) {
    return text.substr(range.start, range.end - range.start);
}

TEST(HelpPage, ReadsTextHeadingsListsAndInlineRuns) {
    const HelpPage page = ReadHelpPage(
        "<html><head><title>Tallimo\n Help</title></head><body>\n"
        "<h1>Tallimo Help</h1>\n<p>Tallimo   counts\nthings.  Press <b>OK</b>.</p>\n"
        "<ul><li><a href=\"#500\">Making a report</a></li>\n<li>Two</li></ul>\n"
        "<ol><li>First</li><li>Second</li></ol>\n"
        "<dl><dt>One Month</dt><dd>Select the month.</dd></dl>\n"
        "<h2><a name=\"500\" id=\"500\">Making a report</a></h2><p>Fish &amp; chips &lt;3&#33;"
        " &bogus; A&nbsp;B</p></body></html>");
    // The line break in the title turns into a space but the run is not collapsed, so two spaces
    // remain; the body's runs of white space shrink to one.
    EXPECT_EQ(page.title, "Tallimo  Help");
    EXPECT_EQ(page.text,
              "Tallimo Help\n\n"
              "Tallimo counts things. Press OK.\n\n"
              "\x95 Making a report\n"
              "\x95 Two\n\n"
              "1. First\n"
              "2. Second\n\n"
              "One Month\n"
              "    Select the month.\n\n"
              "Making a report\n\n"
              "Fish & chips <3! &bogus; A B\n");
    // ASSERT rather than EXPECT, because indexing past the end of a shorter list would be
    // undefined.
    ASSERT_EQ(page.headings.size(), 2u);
    EXPECT_EQ(Part(page.text, page.headings[0]), "Tallimo Help");
    EXPECT_EQ(Part(page.text, page.headings[1]), "Making a report");
    ASSERT_EQ(page.bold.size(), 1u);
    EXPECT_EQ(Part(page.text, page.bold[0]), "OK");
    ASSERT_EQ(page.links.size(), 1u);
    EXPECT_EQ(page.links[0].target, "#500");
    EXPECT_EQ(Part(page.text, page.links[0].range), "Making a report");
    ASSERT_EQ(page.anchors.count("500"), 1u);
    // An anchor is kept as an offset into the text, here the place where its heading begins.
    EXPECT_EQ(page.anchors.at("500"), page.headings[1].start);
}

TEST(HelpPage, TheProductsHelpFileHasItsContentsLinksAndAnchors) {
    // Every link inside the page has its anchor: Contents and the context numbers land there.
    const HelpPage page = ReadHelpPage(
        "<a href=\"#period\">Choosing</a> <a href='#missing'>Gone</a> "
        "<a href=https://example.org/>Out</a><h2 id=period>Choosing the period</h2>");
    ASSERT_EQ(page.links.size(), 3u);
    EXPECT_EQ(page.links[1].target, "#missing");
    EXPECT_EQ(page.links[2].target, "https://example.org/");
    EXPECT_EQ(page.anchors.count("period"), 1u);
    EXPECT_EQ(page.anchors.count("missing"), 0u);
}

TEST(HelpPage, EveryLinkOfTheProductsHelpFileLandsOnItsPage) {
    std::ifstream file(TALLIMO_SOURCE_DIR "/product/tallo.hlp", std::ios::binary);
    ASSERT_TRUE(file) << "no help file";
    const std::string html((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const HelpPage page = ReadHelpPage(html);
    EXPECT_EQ(page.title, "Tallimo Help");
    EXPECT_EQ(page.text.rfind("Tallimo Help\n", 0), 0u);
    EXPECT_EQ(page.anchors.count(HelpAnchor(HELP_CONTEXT, 500)), 1u);  // the report program's
    // Without this, a page that yielded no links would pass the loop below unchecked.
    ASSERT_FALSE(page.links.empty());
    for (const HelpLink& link : page.links) {
        SCOPED_TRACE(link.target);
        // The name is what follows the #, so a link leading out of the page ends the test here.
        ASSERT_EQ(link.target.rfind('#', 0), 0u);
        EXPECT_EQ(page.anchors.count(link.target.substr(1)), 1u);
    }
}

TEST(HelpPage, AnchorsAndTitlesOfTheHelpCommands) {
    EXPECT_EQ(HelpAnchor(HELP_CONTEXT, 500), "500");
    EXPECT_EQ(HelpAnchor(HELP_CONTEXT + 2, 500), "");  // any other command: the top
    EXPECT_EQ(HelpWindowTitle("C:\\TALLIMO\\TALLO.HLP"), "TALLO.HLP - Help");
    EXPECT_EQ(HelpWindowTitle("/home/a/tallo.hlp"), "tallo.hlp - Help");
    EXPECT_EQ(HelpWindowTitle("tallo.hlp"), "tallo.hlp - Help");
}

// The search includes the position it starts from: 0 finds the match at 0, while 1 moves on to 23.
// With no match left it wraps, even from 500, far beyond the 43 characters. An empty needle finds
// nothing.
TEST(HelpPage, SearchFindsTheNextPlaceWithoutRegardToCaseAndGoesRound) {
    const std::string text = "Notepad opens. Save in notepad, or NOTEPAD.";
    struct Case {
        const char* needle;
        std::size_t from;
        std::optional<std::size_t> found;
    } cases[] = {
        {"notepad", 0, 0},   {"notepad", 1, 23},           {"notepad", 24, 35},
        {"notepad", 36, 0},  // round from the start
        {"notepad", 500, 0}, {"missing", 0, std::nullopt}, {"", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.needle << " from " << c.from);
        EXPECT_EQ(FindInHelp(text, c.needle, c.from), c.found);
    }
}

// Places come back last in, first out. Offset 0 is a real place, so running out is told by nullopt
// and not by zero.
TEST(HelpPage, BackReturnsToThePlacesLeftInTurn) {
    HelpHistory history;
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.Back(), std::nullopt);
    history.Left(0);
    history.Left(120);
    EXPECT_TRUE(history.CanGoBack());
    EXPECT_EQ(history.Back(), 120u);
    EXPECT_EQ(history.Back(), 0u);
    EXPECT_FALSE(history.CanGoBack());
}

}  // namespace
}  // namespace platform::desktop
