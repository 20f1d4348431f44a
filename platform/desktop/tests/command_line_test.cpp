#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::desktop {
namespace {

// The C runtime's split of a command line after the program's name: 2n backslashes and a quote
// give n backslashes and open or close a quoted part, 2n+1 and a quote give n and a quote,
// backslashes before anything else stay as they are, blanks outside quotes end an argument.
std::vector<std::string> SplitAsTheRuntimeDoes(const std::string& line) {
    std::vector<std::string> arguments;
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
        if (at == line.size()) {
            return arguments;
        }
        std::string argument;
        bool quoted = false;
        while (at < line.size() && (quoted || (line[at] != ' ' && line[at] != '\t'))) {
            std::size_t backslashes = 0;
            while (at < line.size() && line[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line[at] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                } else {
                    quoted = !quoted;
                }
                ++at;
            } else {
                argument.append(backslashes, '\\');
                if (at < line.size() && (quoted || (line[at] != ' ' && line[at] != '\t'))) {
                    argument += line[at++];
                }
            }
        }
        arguments.push_back(argument);
    }
}

TEST(WindowsCommandLine, TrickyArgumentsAreQuotedSoThatTheySplitBack) {
    struct Case {
        const char* argument;
        const char* written;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"C:\\TALLIMO\\TALLOREP.EXE", "C:\\TALLIMO\\TALLOREP.EXE"},
        {"", "\"\""},
        {"two words", "\"two words\""},
        {"tab\there", "\"tab\there\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"\"", "\"\\\"\""},
        {"C:\\Program Files\\", "\"C:\\Program Files\\\\\""},
        {"ends in two\\\\", "\"ends in two\\\\\\\\\""},
        {"dir\\", "dir\\"},  // no blank: the backslash stays as it is
        {"a\\\"b", "\"a\\\\\\\"b\""},
        {"\\\\server\\share x", "\"\\\\server\\share x\""},
        {"caf\xE9 cr\xE8me", "\"caf\xE9 cr\xE8me\""},  // Windows-1252 bytes pass through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(WindowsArgument(c.argument), c.written);
        EXPECT_EQ(SplitAsTheRuntimeDoes(WindowsArgument(c.argument)),
                  std::vector<std::string>{c.argument});
    }
}

TEST(WindowsCommandLine, AListSplitsBackIntoTheSameList) {
    const std::vector<std::string> arguments = {
        "C:\\TALLIMO\\INSTALL.EXE", "", "C:\\Program Files\\", "say \"hi\"", "x", "\\", ""};
    const std::string line = WindowsCommandLine(arguments);
    EXPECT_EQ(line,
              "C:\\TALLIMO\\INSTALL.EXE \"\" \"C:\\Program Files\\\\\" \"say \\\"hi\\\"\" x \\ "
              "\"\"");
    EXPECT_EQ(SplitAsTheRuntimeDoes(line), arguments);
    EXPECT_EQ(WindowsCommandLine({}), "");
}

}  // namespace
}  // namespace platform::desktop
