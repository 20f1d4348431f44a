// A scenario's input lines as real mouse and key events on the widgets, as a person gives them.
#pragma once

#include <QAbstractButton>
#include <string>

#include "headless/scenario.h"
#include "platform/backend.h"

namespace platform::qt {

class WindowBridge;
class MessageBoxWindow;

// Gives `line` (click, check, select, type, key, close) to `topLevel`, the active window; `box`
// is its message box window when it is one. Returns "" when the input was given, else what
// stood in its way, in the words the headless backend uses.
std::string GiveRealInput(const headless::ScenarioLine& line, HWND topLevel, WindowBridge& bridge,
                          MessageBoxWindow* box);

// Key presses for each character of `text`.
void TypeText(QWidget* widget, const QString& text);

// A left click in the middle of a button.
void PressButton(QAbstractButton* button);

}  // namespace platform::qt
