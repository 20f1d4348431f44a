/*
 * Carries out scenario lines on the Qt backend's windows. Window handles are first turned into
 * widgets, through the bridge or the open message box, and then clicked, given input or
 * photographed. Problems come back as return values, so the caller decides what a failed line
 * means.
 */
#include "scenario_driver.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include "message_box_window.h"
#include "real_input.h"
#include "window_bridge.h"
#include "window_picture.h"

namespace platform::qt {

DosDate ScenarioDriver::Today(const std::optional<DosDate>& scenarioDate) {
    return scenarioDate ? *scenarioDate : backend_.Today();
}

std::string ScenarioDriver::RunInputLine(const scenario::ScenarioLine& line, HWND active,
                                         HWND control) {
    // Stays null unless the open box is itself the active window, so input meant for another
    // window is not tied to the box.
    MessageBoxWindow* box = nullptr;
    if (MessageBoxWindow* open = backend_.OpenMessageBox(); open && open->box() == active) {
        box = open;
    }
    return GiveRealInput(line, active, control, backend_.bridge(), box);
}

// Presses the real button of the box.
bool ScenarioDriver::PressBoxButton(HWND box, int answer) {
    MessageBoxWindow* window = backend_.OpenMessageBox();
    // The handle must belong to the box that is open now; a stale handle, an answer without a
    // button or a disabled button all give false.
    QPushButton* button = window && window->box() == box ? window->buttonFor(answer) : nullptr;
    if (button == nullptr || !button->isEnabled()) {
        return false;
    }
    ClickButton(button);
    return true;
}

bool ScenarioDriver::PressButton(HWND hwnd) {
    auto* widget = qobject_cast<QAbstractButton*>(backend_.bridge().WidgetOf(hwnd));
    if (widget == nullptr || !IsWindowEnabled(hwnd)) {
        return false;
    }
    ClickButton(widget);
    return true;
}

scenario::Picture ScenarioDriver::Screenshot(const std::string& linuxPath, HWND active) {
    // What a person looks at: an open box or common dialog, else the active window.
    QWidget* window = QApplication::activeModalWidget();
    // An open message box takes precedence over any other modal widget.
    if (MessageBoxWindow* box = backend_.OpenMessageBox()) {
        window = box;
    }
    if (window == nullptr) {
        window = backend_.bridge().WidgetOf(active);
    }
    if (window == nullptr) {
        return scenario::Picture::NothingShown;
    }
    // Lets pending paints and layout changes happen before the picture is taken, while holding
    // back user input that could change the window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QImage picture = PictureOf(window);
    if (picture.isNull() || !picture.save(QFile::decodeName(linuxPath.c_str()), "PNG")) {
        return scenario::Picture::NotWritten;
    }
    return scenario::Picture::Taken;
}

}  // namespace platform::qt
