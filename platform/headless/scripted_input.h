// A person's input as scenario lines give it: click, check, select, type, key, close, always on
// the active window.
#pragma once

#include <functional>
#include <string>

#include "headless/scenario.h"
#include "platform/backend.h"

namespace platform::headless {

// The topmost top-level window that takes input (visible and enabled): an open modal box or
// dialog, else the program's own window. Windows `ignored` says true for are passed over.
// Null when there is none.
HWND ActiveTopLevel(const std::function<bool(HWND)>& ignored);

// The control with `id` inside `topLevel` (in its dialogs too), first in creation order.
HWND FindControl(HWND topLevel, int id);

// Runs one input line on `topLevel`. Returns "" when the input was given, else what stood in
// its way (no such control, one that takes no input, no matching item ...).
std::string RunInputLine(const ScenarioLine& line, HWND topLevel);

}  // namespace platform::headless
