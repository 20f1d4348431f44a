// The desktop services of the Qt backend: the clipboard, the help window, text decoding, and
// the start of a program without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "display_check.h"
#include "help_window.h"
#include "qt/qt_factory.h"
#include "qt_test_support.h"
#include "qt_text.h"
#include "test_env.h"
#include "text_viewer_window.h"

namespace platform::qt {
namespace {

using testing::Backend;

// Each case runs in both directions, so a decoder and an encoder that disagree about a byte show
// up. Byte 0x80, for example, must become the euro sign and come back as 0x80, while 0x81 keeps
// its value as U+0081.
TEST(QtText, Windows1252BytesBecomeTheirCharactersAndBack) {
    struct Case {
        std::string bytes;
        QString text;
    } cases[] = {
        {"plain", QStringLiteral("plain")},
        {"\x80 \x96 \x9F", QString::fromUtf8("€ – Ÿ")},
        {"caf\xE9", QString::fromUtf8("café")},
        {std::string("\x81\x8D", 2), QString(QChar(0x81)) + QChar(0x8D)},  // undefined: as is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FromWindows1252(c.bytes), c.text);
        EXPECT_EQ(ToWindows1252(c.text), c.bytes);
    }
    // A character with no Windows-1252 byte becomes one question mark, so the three characters
    // here give three bytes and the text after it is kept.
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("x中y")), "x?y");
}

// The table fixes the order of precedence: a platform named in QT_QPA_PLATFORM wins, then a usable
// X or Wayland display, and a script falls back to offscreen only when no such display is left. A
// dead local display such as ":987" does not spoil a Wayland one beside it.
TEST(QtDisplayCheck, ChoosesFromTheEnvironment) {
    const char* names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "TALLIMO_SCRIPT"};
    tallimo::testing::ScopedEnvironment environment;  // every variable put back at the end
    // A null field means the variable is unset, while "" sets it to an empty value. The first two
    // cases expect None for both, so an empty DISPLAY counts as no display.
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        const char* script;
        DisplayChoice expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, DisplayChoice::None},
        {nullptr, "", "", nullptr, DisplayChoice::None},
        {nullptr, "otherhost:0", nullptr, nullptr, DisplayChoice::Desktop},
        {nullptr, nullptr, "wayland-0", nullptr, DisplayChoice::Desktop},
        {"offscreen", nullptr, nullptr, nullptr, DisplayChoice::Desktop},
        {nullptr, nullptr, nullptr, "run.scenario", DisplayChoice::Offscreen},
        {nullptr, "otherhost:0", nullptr, "run.scenario", DisplayChoice::Desktop},
        // A local display no X server listens on: Qt would abort there.
        {nullptr, ":987", nullptr, nullptr, DisplayChoice::Unreachable},
        {nullptr, "unix:987.0", nullptr, nullptr, DisplayChoice::Unreachable},
        {nullptr, ":987", nullptr, "run.scenario", DisplayChoice::Offscreen},
        {nullptr, ":987", "wayland-0", nullptr, DisplayChoice::Desktop},
    };
    for (const Case& c : cases) {
        // The order must match names above, because the loop pairs the two arrays by index.
        const char* values[] = {c.platform, c.display, c.wayland, c.script};
        for (int i = 0; i < 4; ++i) {
            if (values[i]) {
                environment.Set(names[i], values[i]);
            } else {
                // Unsetting matters as much as setting: otherwise a value from the previous case,
                // or from the shell that started the tests, would leak into this one.
                environment.Unset(names[i]);
            }
        }
        EXPECT_EQ(ChooseDisplay(), c.expected)
            << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-") << " "
            << (c.script ? c.script : "-");
    }
    // Without any display the factory says so in one line and makes no backend.
    for (const char* variable : names) {
        // The last case left DISPLAY and WAYLAND_DISPLAY set, so all four are cleared before the
        // factory is tried.
        environment.Unset(variable);
    }
    int argc = 1;
    // The message checked below starts with "tallorep: ", so the program's name has to be taken
    // from argv[0] with its directory cut off.
    char name[] = "/usr/bin/tallorep";
    char* argv[] = {name, nullptr};
    ::testing::internal::CaptureStderr();
    auto backend = CreateQtBackend(argc, argv);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend, nullptr);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // "starts with" check.
    EXPECT_EQ(said.rfind("tallorep: ", 0), 0u) << said;
    EXPECT_NE(said.find("TALLIMO_SCRIPT"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // With only a dead local display set, the factory must again return null instead of letting Qt
    // abort the process, and must name the display it could not reach.
    environment.Set("DISPLAY", ":987");
    ::testing::internal::CaptureStderr();
    backend = CreateQtBackend(argc, argv);
    said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(said.find("display :987"), std::string::npos) << said;
}

class QtDesktopTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::ResetAll(); }
};

TEST_F(QtDesktopTest, ClipboardGetsTheDecodedTextWithLinuxLineEnds) {
    std::string bytes = "Statistics\r\n\x80 12\t3\r\n";
    // The size counts the terminating NUL, as CF_TEXT data is NUL-terminated. The expected text
    // shows that this NUL must not reach the Qt clipboard.
    Backend().ClipboardSet(CF_TEXT, bytes, static_cast<DWORD>(bytes.size() + 1));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Statistics\n€ 12\t3\n"));
}

TEST_F(QtDesktopTest, HelpOpensAtTheContextAnchorAndQuitCloses) {
    testing::TempDir dir;
    std::string file = dir.path() + "/tallo.hlp";
    {
        // The inner block closes the stream, so the whole page is on disk before Help opens it.
        std::ofstream html(file);
        html << "<html><body><h1>Top</h1>";
        // The filler puts the anchor far below the first screenful; without it the scroll bar
        // could stay at 0 even when the jump worked. The paragraphs after the anchor leave room to
        // scroll it up.
        for (int i = 0; i < 200; ++i) {
            html << "<p>Filler line " << i << "</p>";
        }
        html << "<a name=\"500\"></a><h2>Create Report</h2><p>The report dialog.</p>";
        for (int i = 0; i < 200; ++i) {
            html << "<p>More " << i << "</p>";
        }
        html << "</body></html>";
    }
    std::string dosName = "Z:" + file;
    // The program passes DOS paths: /tmp/x/tallo.hlp goes in as Z:\tmp\x\tallo.hlp, and the window
    // must report the plain absolute path again.
    std::replace(dosName.begin(), dosName.end(), '/', '\\');
    // The context number 500 selects the anchor of the same name in the page.
    ASSERT_EQ(Backend().Help(dosName, HELP_CONTEXT, 500), TRUE);
    HelpWindow* help = Backend().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->file(), QFileInfo(QString::fromStdString(file)).absoluteFilePath());
    EXPECT_NE(help->browser()->toPlainText().indexOf(QStringLiteral("Create Report")), -1);
    EXPECT_GT(help->browser()->verticalScrollBar()->value(), 0);  // scrolled down to the anchor

    EXPECT_EQ(Backend().Help(dosName, HELP_QUIT, 0), TRUE);
    EXPECT_TRUE(help == nullptr || !help->isVisible());

    // A missing help file is reported to the caller as FALSE.
    EXPECT_EQ(Backend().Help("Z:\\no\\such\\tallo.hlp", HELP_CONTEXT, 500), FALSE);
}

// The page has three places in a fixed order: the contents at the top, anchor 500 in the middle
// and the needle at the end. Comparing scroll positions is therefore enough to tell where each
// button or search has led.
TEST_F(QtDesktopTest, HelpWindowHasContentsBackAndSearchAndEscapeClosesIt) {
    testing::TempDir dir;
    std::string file = dir.path() + "/tallo.hlp";
    {
        std::ofstream html(file);
        html << "<html><body><h1>Contents</h1><a href=\"#later\">Later</a>";
        for (int i = 0; i < 300; ++i) {
            html << "<p>Filler line " << i << "</p>";
        }
        html << "<a name=\"500\"></a><h2>Create Report</h2><p>The report dialog.</p>";
        for (int i = 0; i < 300; ++i) {
            html << "<p>More " << i << "</p>";
        }
        html << "<a name=\"later\"></a><p>Where the needle lies.</p></body></html>";
    }
    std::string dosName = "Z:" + file;
    std::replace(dosName.begin(), dosName.end(), '/', '\\');
    ASSERT_EQ(Backend().Help(dosName, HELP_CONTEXT, 500), TRUE);
    HelpWindow* help = Backend().helpWindow();
    ASSERT_NE(help, nullptr);
    QScrollBar* scroll = help->browser()->verticalScrollBar();
    // Kept as the reference for the steps below: Back must return to exactly this value, and the
    // search must end beyond it.
    const int atContext = scroll->value();
    ASSERT_GT(atContext, 0);

    QTest::mouseClick(help->contentsButton(), Qt::LeftButton);
    EXPECT_EQ(scroll->value(), 0);
    ASSERT_TRUE(help->backButton()->isEnabled());
    QTest::mouseClick(help->backButton(), Qt::LeftButton);
    EXPECT_EQ(scroll->value(), atContext);

    QTest::mouseClick(help->searchField(), Qt::LeftButton);
    QTest::keyClicks(help->searchField(), QStringLiteral("needle"));
    QTest::keyClick(help->searchField(), Qt::Key_Return);
    EXPECT_EQ(help->browser()->textCursor().selectedText(), QStringLiteral("needle"));
    EXPECT_GT(scroll->value(), atContext);

    // The key goes to the browser, not to the window, so Escape has to work while the page itself
    // has the focus.
    QTest::keyClick(help->browser(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

// Our own text viewer, as "notepad.exe FILE" starts it where the desktop has none: the report's
// text read-only in a fixed-pitch font, and its buttons work.
TEST_F(QtDesktopTest, OurTextViewerShowsTheReportWithSaveAsAndCopy) {
    testing::TempDir dir;
    const std::string report = dir.path() + "/rep900.tmp";
    const std::string bytes = "Statistics for 03/94\r\n\t\tOrders\r\n   03/01/94\t    100\r\n";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it. Binary mode keeps the CR LF pairs as written.
    std::ofstream(report, std::ios::binary) << bytes;
    auto* viewer = new TextViewerWindow;  // deletes itself when closed
    ASSERT_TRUE(viewer->Load(QString::fromStdString(report)));
    viewer->show();
    // With the file gone, everything checked from here on, the saving included, has to come from
    // what the viewer holds in memory.
    ASSERT_EQ(std::remove(report.c_str()), 0);  // read whole when it opened
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("rep900.tmp - Tallimo Viewer"));
    EXPECT_EQ(viewer->text()->toPlainText(),
              QStringLiteral("Statistics for 03/94\n\t\tOrders\n   03/01/94\t    100\n"));
    EXPECT_TRUE(viewer->text()->isReadOnly());
    // QFontInfo describes the font Qt really found, whereas QFont would only repeat what was
    // requested.
    EXPECT_TRUE(QFontInfo(viewer->text()->font()).fixedPitch());

    // Emptied first, so that the text found afterwards can only have come from the Copy button.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(viewer->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), viewer->text()->toPlainText());

    const QString saved_as = QString::fromStdString(dir.path() + "/kept.txt");
    // Queued before the click on Save, because that click does not return until the file dialog is
    // closed. The second function holds the action back until the active modal widget is a file
    // dialog.
    testing::Soon(
        [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            // This is the object name Qt gives the name field in its own file dialog, so the
            // lookup works only while that dialog is used and not a native one.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(saved_as);
            QTest::keyClick(name, Qt::Key_Return);
        },
        [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; });
    QTest::mouseClick(viewer->saveButton(), Qt::LeftButton);
    std::ifstream kept(saved_as.toStdString(), std::ios::binary);
    std::string keptBytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(keptBytes, bytes);  // the report's own bytes, CR LF and tabs

    // The viewer deletes itself on closing, so the raw pointer may dangle after Escape. QPointer
    // turns null at that moment, and both outcomes, deleted or just hidden, count as closed.
    QPointer<TextViewerWindow> alive(viewer);
    QTest::keyClick(viewer->text(), Qt::Key_Escape);
    testing::WaitUntil([&] { return alive.isNull() || !alive->isVisible(); }, 1000);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

}  // namespace
}  // namespace platform::qt
