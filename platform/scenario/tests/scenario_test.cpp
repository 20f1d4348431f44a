// The scenario reader: every line kind, the lexical rules and every kind of fault.
#include "scenario/scenario.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform::scenario {
namespace {

// Reads a text that must hold exactly one good line. If it does not, the failure is recorded and
// an empty line is returned, so the caller's checks go on without reading past the end of the
// list. The error is dereferenced only when the expectation fails, which is when it is set.
ScenarioLine ReadOne(const std::string& text) {
    ReadResult result = ReadScenario(text);
    EXPECT_FALSE(result.error) << *result.error;
    EXPECT_EQ(result.scenario.lines.size(), 1u) << text;
    return result.scenario.lines.empty() ? ScenarioLine{} : result.scenario.lines[0];
}

struct KindCase {
    const char* text;
    LineKind kind;
    // Null for kinds that carry no argument to look at; the loop below tests for it, since calling
    // an empty std::function throws.
    std::function<void(const ScenarioLine&)> check;
};

TEST(HeadlessScenarioReader, ReadsEveryLineKind) {
    // Version numbers are kept as Windows reports them, minor in the high byte and major in the
    // low one: 3.95 gives 0x5F03, as 95 is 0x5F. The digits after the point are read as
    // hundredths, so 3.1 and 3.10 both give 0x0A03.
    const KindCase cases[] = {
        {"date 1994-02-28", LineKind::Date,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.date.year, 1994);
             EXPECT_EQ(l.date.month, 2);
             EXPECT_EQ(l.date.day, 28);
             // Days count from Sunday as 0. The scenario does not state the weekday, so the reader
             // has to work it out from the date.
             EXPECT_EQ(l.date.dayOfWeek, 1);  // a Monday
         }},
        {"date 2000-02-29", LineKind::Date,
         [](const ScenarioLine& l) { EXPECT_EQ(l.date.dayOfWeek, 2); }},
        {"version 3.10", LineKind::Version,
         [](const ScenarioLine& l) { EXPECT_EQ(l.number, 0x0A03); }},
        {"version 3.1", LineKind::Version,
         [](const ScenarioLine& l) { EXPECT_EQ(l.number, 0x0A03); }},
        {"version 3.00", LineKind::Version,
         [](const ScenarioLine& l) { EXPECT_EQ(l.number, 0x0003); }},
        {"version 3.95", LineKind::Version,
         [](const ScenarioLine& l) { EXPECT_EQ(l.number, 0x5F03); }},
        {"ctl3d version 0x0220", LineKind::Ctl3dVersion,
         [](const ScenarioLine& l) { EXPECT_EQ(l.number, 0x0220); }},
        {"ctl3d fail", LineKind::Ctl3dFail, nullptr},
        {"another-copy", LineKind::AnotherCopy, nullptr},
        {"drive D: type=remote free=123456789 root=\"/mnt/share one\"", LineKind::Drive,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.drive.letter, 'D');
             EXPECT_EQ(l.drive.type, DRIVE_REMOTE);
             // Without quotes the space in the root would split this argument in two; here the
             // quotes start in the middle of the word, after root=.
             EXPECT_EQ(l.drive.freeBytes, 123456789u);
             EXPECT_EQ(l.drive.root, "/mnt/share one");
         }},
        {"drive a: type=removable", LineKind::Drive,
         [](const ScenarioLine& l) {
             // The letter was written in lower case and is stored in upper case.
             EXPECT_EQ(l.drive.letter, 'A');
             EXPECT_EQ(l.drive.type, DRIVE_REMOVABLE);
             // Left out is not the same as zero: with `free=0`, in the next case, the value is
             // present and is 0.
             EXPECT_FALSE(l.drive.freeBytes);
             EXPECT_FALSE(l.drive.root);
         }},
        {"drive C: free=0 type=fixed", LineKind::Drive,
         [](const ScenarioLine& l) { EXPECT_EQ(l.drive.freeBytes, 0u); }},
        {"drive E: type=none", LineKind::Drive,
         [](const ScenarioLine& l) { EXPECT_EQ(l.drive.type, DRIVE_NONE); }},
        {"sysdir win/system", LineKind::Sysdir,
         [](const ScenarioLine& l) {
             // The bare word none sets the flag, while the same word in quotes is an ordinary
             // path. Quoting is the way to name a directory that is called none.
             EXPECT_FALSE(l.none);
             EXPECT_EQ(l.path, "win/system");
         }},
        {"sysdir none", LineKind::Sysdir, [](const ScenarioLine& l) { EXPECT_TRUE(l.none); }},
        {"sysdir \"none\"", LineKind::Sysdir,
         [](const ScenarioLine& l) {
             EXPECT_FALSE(l.none);
             EXPECT_EQ(l.path, "none");
         }},
        {"progman running", LineKind::Progman,
         [](const ScenarioLine& l) { EXPECT_EQ(l.progman, ProgmanMode::Running); }},
        {"progman starts", LineKind::Progman,
         [](const ScenarioLine& l) { EXPECT_EQ(l.progman, ProgmanMode::Starts); }},
        {"progman absent", LineKind::Progman,
         [](const ScenarioLine& l) { EXPECT_EQ(l.progman, ProgmanMode::Absent); }},
        {"printer vertres=3000 height=48 leading=2 avgwidth=20", LineKind::Printer,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.printer.vertres, 3000);
             EXPECT_EQ(l.printer.height, 48);
             EXPECT_EQ(l.printer.leading, 2);
             EXPECT_EQ(l.printer.avgwidth, 20);
         }},
        {"printer height=100", LineKind::Printer,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.printer.height, 100);
             // Keys that are not given keep the defaults of PrinterMetrics, so a line can change a
             // single metric.
             EXPECT_EQ(l.printer.vertres, PrinterMetrics{}.vertres);
         }},
        {"fail globalalloc", LineKind::Fail,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.text, "globalalloc");
             // Without a number the first call is the one that fails.
             EXPECT_EQ(l.number, 1);
         }},
        {"fail TextOut 3", LineKind::Fail,
         [](const ScenarioLine& l) {
             // The name is stored in lower case, however it was written.
             EXPECT_EQ(l.text, "textout");
             EXPECT_EQ(l.number, 3);
         }},
        {"exec real", LineKind::ExecReal, nullptr},
        {"answer OK", LineKind::Answer, [](const ScenarioLine& l) { EXPECT_EQ(l.answer, IDOK); }},
        {"answer cancel", LineKind::Answer,
         [](const ScenarioLine& l) { EXPECT_EQ(l.answer, IDCANCEL); }},
        {"answer Yes", LineKind::Answer, [](const ScenarioLine& l) { EXPECT_EQ(l.answer, IDYES); }},
        {"answer No", LineKind::Answer, [](const ScenarioLine& l) { EXPECT_EQ(l.answer, IDNO); }},
        {"answer Retry", LineKind::Answer,
         [](const ScenarioLine& l) { EXPECT_EQ(l.answer, IDRETRY); }},
        {"save out/report.txt", LineKind::Save,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.choice, DialogChoice::Chosen);
             // The reader keeps the path as written. It is made absolute only when the session
             // answers the dialog, and the transcript shows this relative form.
             EXPECT_EQ(l.path, "out/report.txt");
         }},
        {"save cancel", LineKind::Save,
         [](const ScenarioLine& l) { EXPECT_EQ(l.choice, DialogChoice::Cancel); }},
        {"save fail", LineKind::Save,
         [](const ScenarioLine& l) { EXPECT_EQ(l.choice, DialogChoice::Fail); }},
        {"save \"cancel\"", LineKind::Save,
         [](const ScenarioLine& l) {
             // As with sysdir, quotes turn the keyword into a file name: save "cancel" chooses a
             // file, save cancel presses Cancel.
             EXPECT_EQ(l.choice, DialogChoice::Chosen);
             EXPECT_EQ(l.path, "cancel");
         }},
        {"save \"caf\xC3\xA9.txt\"", LineKind::Save,
         [](const ScenarioLine& l) { EXPECT_EQ(l.path, "caf\xC3\xA9.txt"); }},  // stays UTF-8
        {"print copies=2", LineKind::Print,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.choice, DialogChoice::Chosen);
             // The session takes the number of copies for the print dialog from this same field.
             EXPECT_EQ(l.number, 2);
         }},
        {"print cancel", LineKind::Print,
         [](const ScenarioLine& l) { EXPECT_EQ(l.choice, DialogChoice::Cancel); }},
        {"print fail", LineKind::Print,
         [](const ScenarioLine& l) { EXPECT_EQ(l.choice, DialogChoice::Fail); }},
        {"cancel-print after=5", LineKind::CancelPrint,
         [](const ScenarioLine& l) { EXPECT_EQ(l.number, 5); }},
        {"click 1", LineKind::Click, [](const ScenarioLine& l) { EXPECT_EQ(l.id, 1); }},
        {"click -1", LineKind::Click, [](const ScenarioLine& l) { EXPECT_EQ(l.id, -1); }},
        {"check 105 on", LineKind::Check,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.id, 105);
             EXPECT_TRUE(l.on);
         }},
        {"check 105 off", LineKind::Check, [](const ScenarioLine& l) { EXPECT_FALSE(l.on); }},
        {"select 103 \"Series 7\"", LineKind::Select,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.id, 103);
             // The quotes are dropped and the space inside them is kept. A single word such as Jan
             // needs no quotes.
             EXPECT_EQ(l.text, "Series 7");
         }},
        {"select 103 Jan", LineKind::Select,
         [](const ScenarioLine& l) { EXPECT_EQ(l.text, "Jan"); }},
        {"type 110 \"caf\xC3\xA9\"", LineKind::Type,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.id, 110);
             // Typed text is converted from UTF-8 to one byte per character, so C3 A9 becomes E9.
             // Paths are not converted, as the save case above shows, since they name files
             // outside the program.
             EXPECT_EQ(l.text, "caf\xE9");  // the program's byte
         }},
        {"type 110 \"\"", LineKind::Type, [](const ScenarioLine& l) { EXPECT_EQ(l.text, ""); }},
        {"type 110 \"a\\\"b\\\\c\\td\\re\\nf\"", LineKind::Type,
         [](const ScenarioLine& l) { EXPECT_EQ(l.text, "a\"b\\c\td\re\nf"); }},
        {"type 110 \"# not a comment\"", LineKind::Type,
         [](const ScenarioLine& l) { EXPECT_EQ(l.text, "# not a comment"); }},
        {"key enter", LineKind::Key,
         [](const ScenarioLine& l) { EXPECT_EQ(l.key, KeyName::Enter); }},
        {"key Escape", LineKind::Key,
         [](const ScenarioLine& l) { EXPECT_EQ(l.key, KeyName::Escape); }},
        {"key tab", LineKind::Key, [](const ScenarioLine& l) { EXPECT_EQ(l.key, KeyName::Tab); }},
        {"key backspace", LineKind::Key,
         [](const ScenarioLine& l) { EXPECT_EQ(l.key, KeyName::Backspace); }},
        {"key 7", LineKind::Key,
         [](const ScenarioLine& l) {
             // Keys without a name of their own share the kind Character, and the text says which
             // one it is. The digit stays text and is not stored as a number.
             EXPECT_EQ(l.key, KeyName::Character);
             EXPECT_EQ(l.text, "7");
         }},
        {"key =", LineKind::Key,
         [](const ScenarioLine& l) {
             EXPECT_EQ(l.key, KeyName::Character);
             EXPECT_EQ(l.text, "=");
         }},
        {"close", LineKind::Close, nullptr},
        {"wait 2000", LineKind::Wait, [](const ScenarioLine& l) { EXPECT_EQ(l.number, 2000); }},
        {"wait 0", LineKind::Wait, [](const ScenarioLine& l) { EXPECT_EQ(l.number, 0); }},
        {"dump", LineKind::Dump, nullptr},
        {"screenshot dialog.png", LineKind::Screenshot,
         [](const ScenarioLine& l) { EXPECT_EQ(l.path, "dialog.png"); }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.text);
        ScenarioLine line = ReadOne(c.text);
        EXPECT_EQ(line.kind, c.kind);
        // The source must equal the whole input here, as none of these cases has a comment or
        // outer white space to strip.
        EXPECT_EQ(line.source, c.text);
        if (c.check) {
            c.check(line);
        }
    }
}

// The text mixes what an editor may leave behind: a UTF-8 byte order mark, both kinds of line
// ending, tabs, blank lines, and a last line without an ending.
TEST(HeadlessScenarioReader, KeepsLineNumbersAndSkipsCommentsAndBlankLines) {
    ReadResult result = ReadScenario(
        "\xEF\xBB\xBF# a scenario\r\n"
        "date 1994-03-01   # the day\r\n"
        "\r\n"
        "\t  \n"
        "  click 1\t\n"
        "dump");
    ASSERT_FALSE(result.error) << *result.error;
    ASSERT_EQ(result.scenario.lines.size(), 3u);
    EXPECT_EQ(result.scenario.lines[0].lineNumber, 2);
    // The trailing comment goes, and so do the blanks before it, so error messages show only the
    // line itself.
    EXPECT_EQ(result.scenario.lines[0].source, "date 1994-03-01");
    EXPECT_EQ(result.scenario.lines[1].lineNumber, 5);
    EXPECT_EQ(result.scenario.lines[1].source, "click 1");
    EXPECT_EQ(result.scenario.lines[2].lineNumber, 6);
}

// A scenario with nothing in it is valid, not a fault.
TEST(HeadlessScenarioReader, EmptyScenarioHasNoLines) {
    ReadResult result = ReadScenario("# nothing to do\n\n");
    EXPECT_FALSE(result.error);
    EXPECT_TRUE(result.scenario.lines.empty());
}

// A text with one fault and the message it must give, compared as a whole, so rewording a message
// in the reader means changing it here as well.
struct FaultCase {
    const char* text;
    const char* message;  // the whole error
};

TEST(HeadlessScenarioReader, NamesTheLineAndTheFault) {
    // Two faults of numbers are kept apart. Text that does not read as a whole number, such as 1x,
    // +1, 1.5 or twenty nines, is a bad number; one that reads but lies outside the limits, such
    // as -5 for wait or 0x10000 (65536) for a 16-bit version, is out of range and the message
    // gives the limits. The last two cases fix the order of a scenario: settings come first, and
    // the message names both the late setting and the line that closed the settings.
    const FaultCase cases[] = {
        {"clack 1", "line 1: unknown line \"clack\""},
        {"\"click\" 1", "line 1: unknown line \"\"click\"\""},
        {"dump\nfrobnicate", "line 2: unknown line \"frobnicate\""},
        {"type 110 \"abc", "line 1: bad quoting: the string has no closing quote"},
        {"type 110 \"ab\\qc\"", "line 1: bad quoting: unknown escape \\q"},
        {"type 110 ab\"c\"", "line 1: bad quoting: a quote inside a word"},
        {"type 110 \"abc\"def", "line 1: bad quoting: text right after a closing quote"},
        {"type 110 \"abc\\", "line 1: bad quoting: the string has no closing quote"},
        {"click", "line 1: missing control id after click"},
        {"check 105", "line 1: missing on or off after check"},
        {"type 110", "line 1: missing text after type"},
        {"click 1 2", "line 1: extra argument \"2\" after click"},
        {"close now", "line 1: extra argument \"now\" after close"},
        {"dump all", "line 1: extra argument \"all\" after dump"},
        {"click one", "line 1: bad number \"one\" for control id"},
        {"click 1x", "line 1: bad number \"1x\" for control id"},
        {"click +1", "line 1: bad number \"+1\" for control id"},
        {"wait -5", "line 1: number \"-5\" for wait is out of range (0 to 86400000)"},
        {"wait 1.5", "line 1: bad number \"1.5\" for wait"},
        {"wait 99999999999999999999", "line 1: bad number \"99999999999999999999\" for wait"},
        {"fail textout 0", "line 1: number \"0\" for fail is out of range (1 to 1000000)"},
        {"print copies=0", "line 1: number \"0\" for copies is out of range (1 to 9999)"},
        {"print copies=", "line 1: bad number \"\" for copies"},
        {"print 2", "line 1: expected copies=N, cancel or fail after print"},
        {"cancel-print 5", "line 1: expected after=N after cancel-print"},
        {"printer height=0", "line 1: number \"0\" for height is out of range (1 to 32767)"},
        {"printer depth=3", "line 1: unknown argument \"depth=3\" for printer"},
        {"printer height=3 height=4", "line 1: argument height= given twice"},
        {"ctl3d version 0xZZ", "line 1: bad number \"0xZZ\" for ctl3d version"},
        {"ctl3d version 0x10000",
         "line 1: number \"0x10000\" for ctl3d version is out of range (0 to 65535)"},
        {"ctl3d off", "line 1: expected version or fail after ctl3d"},
        {"date 1994-02-30", "line 1: bad date \"1994-02-30\" (no such day between 1980 and 2107)"},
        {"date 1979-12-31", "line 1: bad date \"1979-12-31\" (no such day between 1980 and 2107)"},
        {"date 94-02-03", "line 1: bad date \"94-02-03\" (expected YYYY-MM-DD)"},
        {"date 1994/02/03", "line 1: bad date \"1994/02/03\" (expected YYYY-MM-DD)"},
        {"date", "line 1: missing date (YYYY-MM-DD) after date"},
        {"version 3", "line 1: bad version \"3\" (expected X.YY, as 3.10)"},
        {"version 3.100", "line 1: bad version \"3.100\" (expected X.YY, as 3.10)"},
        {"drive C type=fixed", "line 1: bad drive letter \"C\" (expected a letter and a colon)"},
        {"drive C: free=10", "line 1: missing type= after drive"},
        {"drive C: type=cdrom",
         "line 1: bad drive type \"cdrom\" (expected fixed, removable, remote or none)"},
        {"drive C: type=fixed free=-1",
         "line 1: number \"-1\" for free is out of range (0 to 9223372036854775807)"},
        {"progman maybe", "line 1: expected running, starts or absent after progman"},
        {"answer Maybe", "line 1: expected OK, Cancel, Yes, No or Retry after answer"},
        {"key space", "line 1: expected enter, escape, tab, backspace, 0-9, - or = after key"},
        {"key 12", "line 1: expected enter, escape, tab, backspace, 0-9, - or = after key"},
        {"check 1 yes", "line 1: expected on or off after check ID"},
        {"exec fake", "line 1: expected real after exec"},
        {"save \"\"", "line 1: empty path after save"},
        {"fail \"global alloc\"",
         "line 1: bad name of what fails (expected a word such as globalalloc)"},
        {"type 110 \"\xE2\x82\xAC\"",
         "line 1: text \"\xE2\x82\xAC\" has a character above U+00FF (program text is single "
         "bytes)"},
        {"type 110 \"\xC3\"", "line 1: not UTF-8 text"},
        {"click 1\ndate 1994-01-01",
         "line 2: date describes the system and must come before the first answer or action (line "
         "1)"},
        {"answer OK\nfail textout",
         "line 2: fail describes the system and must come before the first answer or action (line "
         "1)"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.text);
        ReadResult result = ReadScenario(c.text);
        // Stops here if the text was accepted, because the next line dereferences the error.
        ASSERT_TRUE(result.error);
        EXPECT_EQ(*result.error, c.message);
        // A fault leaves no lines at all, even if earlier ones were good: in "click 1" followed by
        // a date, the click is dropped too. A caller cannot run half a scenario by mistake.
        EXPECT_TRUE(result.scenario.lines.empty());
    }
}

// The session depends on these groups. While a common dialog is open it queues the lines that
// IsAnswer accepts and fails on others except dump and screenshot, so moving a kind to another
// group changes how scenarios run.
TEST(HeadlessScenarioReader, ClassifiesLines) {
    EXPECT_TRUE(IsSetting(LineKind::Fail));
    EXPECT_TRUE(IsSetting(LineKind::ExecReal));
    EXPECT_FALSE(IsSetting(LineKind::Answer));
    // A cancel-print waits in a queue until a print job takes it, which is why it counts as an
    // answer and not as input.
    EXPECT_TRUE(IsAnswer(LineKind::CancelPrint));
    EXPECT_FALSE(IsAnswer(LineKind::Click));
    EXPECT_TRUE(IsInput(LineKind::Close));
    // A wait lets time pass without touching a window, so it is not input, while close is.
    EXPECT_FALSE(IsInput(LineKind::Wait));
}

}  // namespace
}  // namespace platform::scenario
