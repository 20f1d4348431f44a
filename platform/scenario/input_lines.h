// A person's input as scenario lines give it (click, check, select, type, key, close, always on
// the active window): which window and control a line reaches, whether it may, and the words
// of what stood in its way. These words are part of the transcript, so every driver uses them.
#pragma once

#include <functional>
#include <string>

#include "platform/backend.h"
#include "scenario/scenario.h"

namespace platform::scenario {

// Visible and enabled, and so is every window it is inside.
bool TakesInput(HWND hwnd);

// The topmost top-level window that takes input: an open modal box or dialog, else the
// program's own window. Windows `ignored` says true for are passed over. Null when there is
// none.
HWND ActiveTopLevel(const std::function<bool(HWND)>& ignored);

// The control with `id` inside `topLevel` (in its dialogs too), first in creation order.
HWND FindControl(HWND topLevel, int id);

// The control a click, check, select or type line names in `topLevel`, checked for what the
// line does with it (a select's prefix too). "" with *control set, or the fault.
std::string CheckControl(const ScenarioLine& line, HWND topLevel, HWND* control);

// The first item that starts with `prefix`, without regard to case; -1 when none does.
int FirstItemStarting(const std::vector<std::string>& items, const std::string& prefix);

// The faults a driver meets while giving the input.
std::string NoFocusFault();                          // key
std::string CannotCloseFault(HWND topLevel);         // close
std::string RefusedFault(const ScenarioLine& line);  // the control did not take it

}  // namespace platform::scenario
