/*
 * Checks the functions that build the text of desktop entries, directory entries and menu files,
 * and the escaping and conversion beneath them. They work on strings alone, so each case compares
 * a result with the expected text and needs no files.
 */
#include "desktop_files.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

TEST(ProgmanDesktopFiles, ExecArgumentsAreQuotedAsTheDesktopEntryRulesSay) {
    // Two layers of escaping meet here. The argument is quoted, with a backslash before a dollar
    // sign, quote or backslash; then the entry's string rules double each backslash. One backslash
    // thus becomes two, then four. A percent sign is doubled because a single one starts a field
    // code.
    struct Case {
        std::vector<std::string> argv;
        const char* value;
    } cases[] = {
        {{"/opt/bin/tallorep"}, "/opt/bin/tallorep"},
        {{"xdg-open", "/home/u/My Files/readme.txt"}, "xdg-open \"/home/u/My Files/readme.txt\""},
        {{"/a", "it's"}, "/a \"it's\""},
        {{"/a", "$HOME"}, "/a \"\\\\$HOME\""},
        {{"/a", "back\\slash"}, "/a \"back\\\\\\\\slash\""},
        {{"/a", "say \"hi\""}, "/a \"say \\\\\"hi\\\\\"\""},
        {{"/a", "100%"}, "/a 100%%"},
        {{"/a", ""}, "/a \"\""},
        {{"/a", "x;rm -rf ~"}, "/a \"x;rm -rf ~\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DesktopExecValue(c.argv), c.value);
    }
}

TEST(ProgmanDesktopFiles, StringsAreEscapedAndConvertedToUtf8) {
    EXPECT_EQ(EscapeDesktopString(" a\\b\tc\nd"), "\\sa\\\\b\\tc\\nd");
    // Byte E9 is an e with acute, two bytes in UTF-8, and 80 is the euro sign, three bytes.
    EXPECT_EQ(Windows1252ToUtf8("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
    // Windows-1252 has no character at 81, so the replacement character U+FFFD stands for it.
    EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xef\xbf\xbd");
}

TEST(ProgmanDesktopFiles, IdsAreLowerCaseLettersDigitsAndHyphens) {
    EXPECT_EQ(DesktopIdPart("Tallimo Report"), "tallimo-report");
    // A run of other characters becomes one hyphen, with none at the ends, so no path separator
    // reaches a file name.
    EXPECT_EQ(DesktopIdPart("../../etc/x"), "etc-x");
    EXPECT_EQ(DesktopIdPart("\xe9t\xe9"), "t");
    EXPECT_EQ(DesktopIdPart("***"), "item");
}

TEST(ProgmanDesktopFiles, AnEntryAndTheMenuThatHoldsIt) {
    DesktopItem item;
    item.name = "Tallimo Report";
    item.exec = {"/opt/tallimo/bin/tallorep"};
    item.workingDirectory = "/home/u/TALLIMO";
    EXPECT_EQ(DesktopEntryText(item, "X-tallimo-tallimo"),
              "[Desktop Entry]\nType=Application\nName=Tallimo Report\n"
              "Exec=/opt/tallimo/bin/tallorep\nPath=/home/u/TALLIMO\n"
              "Categories=X-tallimo-tallimo;\n");
    EXPECT_EQ(DirectoryEntryText("Tallimo"), "[Desktop Entry]\nType=Directory\nName=Tallimo\n");
    // The menu file is XML, so the ampersand of the name has to appear as an entity.
    EXPECT_EQ(MenuFileText("A&B", "tallimo-a-b.directory", {"tallimo-a-b--x.desktop"}),
              "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
              " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
              "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>A&amp;B</Name>\n"
              "    <Directory>tallimo-a-b.directory</Directory>\n    <Include>\n"
              "      <Filename>tallimo-a-b--x.desktop</Filename>\n    </Include>\n  </Menu>\n"
              "</Menu>\n");
}

TEST(ProgmanDesktopFiles, ANameCannotAddLinesToAnEntry) {
    DesktopItem item;
    item.name = "X\nExec=evil";
    item.exec = {"/bin/true"};
    // Written as it is, the line feed would end the Name line and begin a second Exec line.
    const std::string text = DesktopEntryText(item, "X-t");
    EXPECT_EQ(text.find("\nExec=evil"), std::string::npos);
}

TEST(ProgmanDesktopFiles, OnlyUtf8WithoutControlCharactersFitsAValue) {
    const struct {
        const char* text;
        bool fits;
    } cases[] = {
        {"/opt/tallimo/tallorep", true},
        {"/home/zo\xC3\xAB/TALLIMO", true},  // UTF-8
        {"caf\xE9", false},                  // Windows-1252
        {"\xE2\x82", false},                 // cut short
        {"a\tb", false},
        {"a\x01", false},
        {"a\x7F", false},
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FitsDesktopValue(c.text), c.fits);
    }
}

}  // namespace
}  // namespace progman
