/*
 * Connects the program's window tree to Qt: it chooses a display, creates the application object
 * and then serves core's calls for windows, message boxes, dialogs, clipboard, help, time and
 * waiting. Changes core makes go to the bridge, which refreshes the widgets; input comes back
 * through InputPosted, which sets a flag and ends the running event loops. WaitForInput first
 * takes what Qt already holds and only then blocks in RunUntil. While the program works without
 * waiting, PaintSoon lets Qt repaint at intervals. The application object must be created before
 * any widget and destroyed after the last one.
 */
#include "qt_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clipboard_handoff.h"
#include "common_dialogs.h"
#include "control_widgets.h"
#include "deferred_style_icons.h"
#include "desktop/desktop_exec.h"
#include "desktop/help_page.h"
#include "dialog_font.h"
#include "display_check.h"
#include "help_window.h"
#include "message_box_window.h"
#include "platform/dos.h"
#include "qt/qt_factory.h"
#include "qt_text.h"
#include "scenario_driver.h"
#include "window_bridge.h"

namespace platform {

namespace {

// The display to open, or nullopt after saying in one line why there is none.
std::optional<qt::DisplayChoice> DisplayOrComplain(int argc, char** argv) {
    qt::DisplayChoice display = qt::ChooseDisplay();
    if (display == qt::DisplayChoice::None || display == qt::DisplayChoice::Unreachable) {
        // The name shown is what follows the last slash, so "/opt/bin/report" gives "report";
        // without a slash argv[0] is used whole, and without argv[0] the word "program".
        const char* name = argc > 0 && argv[0] ? std::strrchr(argv[0], '/') : nullptr;
        name = name ? name + 1 : (argc > 0 && argv[0] ? argv[0] : "program");
        if (display == qt::DisplayChoice::None) {
            std::fprintf(stderr,
                         "%s: no display to open windows on: set DISPLAY or WAYLAND_DISPLAY, or "
                         "run a scenario with TALLIMO_SCRIPT\n",
                         name);
        } else {
            std::fprintf(stderr,
                         "%s: no X server answers on the display %s: start one or set DISPLAY "
                         "to one that runs, or run a scenario with TALLIMO_SCRIPT\n",
                         name, std::getenv("DISPLAY"));
        }
        return std::nullopt;
    }
    return display;
}

}  // namespace

std::unique_ptr<Backend> CreateQtBackend(int& argc, char** argv) {
    std::optional<qt::DisplayChoice> display = DisplayOrComplain(argc, argv);
    if (!display) {
        return nullptr;
    }
    return std::make_unique<qt::QtBackend>(argc, argv, *display == qt::DisplayChoice::Offscreen);
}

std::unique_ptr<scenario::Driver> CreateQtDriver(int& argc, char** argv) {
    std::optional<qt::DisplayChoice> display = DisplayOrComplain(argc, argv);
    if (!display) {
        return nullptr;
    }
    return std::make_unique<qt::ScenarioDriver>(argc, argv,
                                                *display == qt::DisplayChoice::Offscreen);
}

namespace qt {
namespace {

// How often the desktop may paint while the program works without asking for input.
constexpr qint64 kPaintIntervalMs = 40;

}  // namespace

QtBackend::QtBackend(int& argc, char** argv, bool offscreen) {
    if (offscreen) {
        // Qt reads this variable when the application object is constructed, so it has to be set
        // first; the 1 replaces a value already there.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // An application object that already exists is used but not owned: app_ stays empty, and the
    // destructor then neither hands the clipboard on nor destroys the application.
    if (QApplication::instance() == nullptr) {
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    // Otherwise closing the last window would make Qt quit the application, which also ends the
    // event loops RunUntil waits in.
    QApplication::setQuitOnLastWindowClosed(false);
    DeferStyleIcons();
    clock_.start();
    sincePaint_.start();
    bridge_ = std::make_unique<WindowBridge>([this] { InputPosted(); });
}

QtBackend::~QtBackend() {
    // Boxes and the help window are deleted while the application still exists. The QPointers are
    // null for widgets already gone, and deleting null does nothing.
    for (auto& [value, box] : boxes_) {
        delete box.data();
    }
    delete help_.data();
    bridge_.reset();
    // Widgets of windows destroyed last go now, before the application object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A copied report outlives the program: our keeper serves it from now on (and hands it to
    // the desktop's clipboard manager, where there is one).
    if (app_) {
        // Has to come before app_ is reset, because Qt's clipboard goes away with the application
        // object.
        HandClipboardOn(ClipboardKeeperPath());
    }
    app_.reset();
}

DWORD QtBackend::NowMs() {
    // Milliseconds since the constructor started the clock; the deadlines passed to WaitForInput
    // and RunUntil are on this scale.
    return static_cast<DWORD>(clock_.elapsed());
}

DosDate QtBackend::Today() {
    QDate today = QDate::currentDate();
    // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0 and leaves Monday to
    // Saturday as 1 to 6.
    return DosDate{today.year(), today.month(), today.day(), today.dayOfWeek() % 7};
}

DosTime QtBackend::TimeOfDay() {
    QTime now = QTime::currentTime();
    // The last field is in hundredths of a second: 987 ms gives 98.
    return DosTime{now.hour(), now.minute(), now.second(), now.msec() / 10};
}

void QtBackend::InputPosted() {
    // The flag keeps input that arrives while no loop runs. All nested loops are told to quit,
    // since an outer one can return only after those inside it.
    inputPosted_ = true;
    for (QEventLoop* loop : waiting_) {
        loop->quit();
    }
}

bool QtBackend::TakePendingInput() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sincePaint_.restart();
    // The queue is empty: core has handled all input so far, and its focus may follow Qt's.
    if (bridge_->SyncFocus()) {
        // A focus change counts as input, so the caller returns to core instead of going to sleep
        // on it.
        inputPosted_ = true;
    }
    // Reading clears the flag: several posts since the last call are reported as one.
    bool posted = inputPosted_;
    inputPosted_ = false;
    return posted;
}

void QtBackend::RunUntil(std::optional<DWORD> deadlineMs) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (deadlineMs) {
        DWORD now = NowMs();
        // A deadline of 1500 at time 1200 waits 300 ms; at 1600 it gives 0, where the unsigned
        // subtraction would wrap round to a huge wait.
        deadline.start(static_cast<int>(*deadlineMs > now ? *deadlineMs - now : 0));
    }
    // The loop lives on this stack frame, so it is listed only while it runs. Input posted before
    // exec() does not stop it from starting; callers take pending input first, as WaitForInput
    // does.
    waiting_.push_back(&loop);
    loop.exec();
    waiting_.pop_back();
    inputPosted_ = false;
    sincePaint_.restart();
}

bool QtBackend::WaitForInput(std::optional<DWORD> deadlineMs) {
    // What Qt has already received comes first: it may post input.
    if (TakePendingInput()) {
        return true;
    }
    // Also true when the deadline has come: false is kept for a wait that nothing could end.
    if (deadlineMs && *deadlineMs <= NowMs()) {
        return true;
    }
    if (!deadlineMs && !AnyWindowShown()) {
        return false;  // nothing on screen a person could act on, and nothing due
    }
    RunUntil(deadlineMs);
    return true;
}

bool QtBackend::AnyWindowShown() const {
    if (!boxes_.empty()) {
        return true;
    }
    for (HWND hwnd : TopLevelWindows()) {
        if (IsWindowVisible(hwnd)) {
            return true;
        }
    }
    return false;
}

void QtBackend::PaintNow() {
    // Handlers run by processEvents can change windows and lead back here; the flag stops that
    // recursion.
    if (painting_) {
        return;
    }
    painting_ = true;
    bridge_->SetQuiet(true);
    // Keys and mouse events stay queued until the program next asks for input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bridge_->SetQuiet(false);
    painting_ = false;
    sincePaint_.restart();
}

void QtBackend::PaintSoon() {
    // A running wait loop paints by itself. Outside one, a change 10 ms after the last paint is
    // left for a later paint, while one after 45 ms paints at once.
    if (waiting_.empty() && sincePaint_.elapsed() >= kPaintIntervalMs) {
        PaintNow();
    }
}

void QtBackend::WindowCreated(HWND hwnd) {
    bridge_->Created(hwnd);
}

void QtBackend::WindowDestroyed(HWND hwnd) {
    bridge_->Destroyed(hwnd);
}

void QtBackend::TextChanged(HWND hwnd) {
    bridge_->Refresh(hwnd);
    PaintSoon();
}

void QtBackend::VisibilityChanged(HWND hwnd) {
    bridge_->Refresh(hwnd);
    PaintSoon();
}

void QtBackend::StateChanged(HWND hwnd) {
    bridge_->Refresh(hwnd);
    PaintSoon();
}

void QtBackend::MessageBoxOpened(HWND box, const MessageBoxInfo& info) {
    QWidget* owner = bridge_->TopLevelWidgetOf(info.owner);
    // A hidden owner is treated as no owner.
    if (owner != nullptr && !owner->isVisible()) {
        owner = nullptr;
    }
    auto* window = new MessageBoxWindow(box, info, owner, [this] { InputPosted(); });
    boxes_[box.value] = window;
    window->adjustSize();
    // Centred on the screen, where core places its boxes too.
    QRect screen = window->screen()->availableGeometry();
    window->move(screen.center() - window->rect().center());
    window->show();
    BringToFront(window);
}

void QtBackend::MessageBoxClosed(HWND box, const MessageBoxInfo&, int) {
    auto it = boxes_.find(box.value);
    if (it == boxes_.end()) {
        return;
    }
    if (MessageBoxWindow* window = it->second) {
        window->hide();
        // Deletion waits for the event loop, as the call may come from within the box's own event
        // handling; the entry is erased at once, so the box no longer counts as open.
        window->deleteLater();
    }
    boxes_.erase(it);
}

MessageBoxWindow* QtBackend::OpenMessageBox() const {
    // The map is ordered by handle value, so this finds the highest-valued box whose widget still
    // exists.
    for (auto it = boxes_.rbegin(); it != boxes_.rend(); ++it) {
        if (it->second) {
            return it->second;
        }
    }
    return nullptr;
}

HelpWindow* QtBackend::helpWindow() const {
    return help_;
}

SaveDialogAnswer QtBackend::AskSaveFileName(const OPENFILENAME& request) {
    return RunSaveDialog(request, bridge_->TopLevelWidgetOf(request.hwndOwner));
}

PrintDialogAnswer QtBackend::AskPrinter(const PRINTDLG& request) {
    return RunPrintDialog(request, bridge_->TopLevelWidgetOf(request.hwndOwner));
}

void QtBackend::ClipboardSet(UINT format, const std::string& bytes, DWORD) {
    if (format != CF_TEXT) {
        return;
    }
    // Text on this desktop ends its lines with a line feed alone.
    QString text = FromWindows1252(bytes);
    // Only the pair is replaced; a lone carriage return or line feed stays as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

UINT QtBackend::Exec(const std::string& commandLine, const std::string& dosDirectory) {
    const UINT result = desktop::RunCommandLine(commandLine, dosDirectory);
    // A viewer of the desktop that fails at once leaves the report to ours; nobody waits for it.
    RescueViewersSoon();
    return result;
}

void QtBackend::RescueViewersSoon() {
    constexpr int kRescueCheckMs = 250;
    // A single shot that arms itself again for as long as RescueFailedViewers returns true. With
    // the application as context, a pending check is dropped when that object is destroyed.
    QTimer::singleShot(kRescueCheckMs, QCoreApplication::instance(), [] {
        if (desktop::RescueFailedViewers()) {
            RescueViewersSoon();
        }
    });
}

BOOL QtBackend::Help(const std::string& file, UINT command, DWORD data) {
    // Handled before the path is looked at, so quitting needs no valid file and succeeds even with
    // no help window open.
    if (command == HELP_QUIT) {
        if (help_) {
            help_->close();
            help_->deleteLater();
        }
        return TRUE;
    }
    auto path = ToHostPath(file.c_str());
    if (!path) {
        return FALSE;
    }
    // One window serves successive requests; it is created only once a path has been found.
    if (!help_) {
        help_ = new HelpWindow;
    }
    QString anchor = QString::fromStdString(desktop::HelpAnchor(command, data));
    return help_->ShowFile(QFile::decodeName(path->c_str()), anchor) ? TRUE : FALSE;
}

POINT QtBackend::DialogBaseUnits(const std::string& fontName, int pointSize) {
    return BaseUnits(DialogFont(fontName, pointSize));
}

POINT QtBackend::ScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {1024, 768};
    }
    QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

}  // namespace qt
}  // namespace platform
