/*
 * Builds the one Qt backend the tests share, and drives both core's message queue and Qt's event
 * loop. Backend() creates it on first use and registers it with core; ResetAll() and
 * ControlWidget() go through it. Soon() starts a repeating timer, so that an action can run inside
 * a modal call, and has to be called before that call blocks.
 */
#include "qt_test_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>

#include "qt/qt_factory.h"
#include "window_bridge.h"

namespace platform::qt::testing {

QtBackend& Backend() {
    static QtBackend* backend = [] {
        // The final 0 keeps a platform already set in the environment. It has to come before the
        // backend is created.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Static because QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "qt_tests";
        static char* argv[] = {name, nullptr};
        auto created = CreateQtBackend(argc, argv);
        auto* qtBackend = static_cast<QtBackend*>(created.release());
        SetBackend(qtBackend);
        return qtBackend;
    }();
    return *backend;
}

void Pump(HWND dialog) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!dialog || !IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

void ResetAll() {
    Backend();
    for (HWND hwnd : TopLevelWindows()) {
        DestroyWindow(hwnd);
    }
    ResetCoreState();
    // Deferred deletions are sent explicitly, since processEvents alone does not carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget* ControlWidget(HWND dialog, int id) {
    return Backend().bridge().WidgetOf(GetDlgItem(dialog, id));
}

void Soon(std::function<void()> action, std::function<bool()> ready) {
    // The layer lets Qt paint while the program works, so a timer may fire before the dialog
    // that the action is meant for has opened: it waits for it.
    auto* timer = new QTimer(qApp);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, action, ready] {
        if (ready && !ready()) {
            return;
        }
        // Stopped before the action runs, because an action that enters an event loop of its own
        // would otherwise be started again by the same timer.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

void WhenModal(std::function<void()> action) {
    Soon(std::move(action), [] { return QApplication::activeModalWidget() != nullptr; });
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

TempDir::TempDir() {
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tallimo-qt-XXXXXX"));
    // The directory must outlive this local object; the destructor removes it.
    dir.setAutoRemove(false);
    path_ = dir.path().toStdString();
}

TempDir::~TempDir() {
    QDir(QString::fromStdString(path_)).removeRecursively();
}

}  // namespace platform::qt::testing
