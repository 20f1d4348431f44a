// A scenario's input lines as real mouse and key events on the widgets, as a person gives them.
// The events go through the application's event delivery (shortcuts, focus on click, key
// propagation), without any test library.
#pragma once

#include <QAbstractButton>
#include <string>

#include "platform/backend.h"
#include "scenario/scenario.h"

namespace platform::qt {

class WindowBridge;
class MessageBoxWindow;

// Gives `line` (click, check, select, type, key, close) to `topLevel`, the active window, and
// `control`, the control the session found for it (null for key and close); `box` is its
// message box window when it is one. Returns "" when the input was given, else what stood in
// its way, in the words every driver uses.
std::string GiveRealInput(const scenario::ScenarioLine& line, HWND topLevel, HWND control,
                          WindowBridge& bridge, MessageBoxWindow* box);

// Key presses for each character of `text`.
void TypeText(QWidget* widget, const QString& text);

// A left click in the middle of a button.
void ClickButton(QAbstractButton* button);

}  // namespace platform::qt
