// How windows appear in the transcript: their names, the `text` and `show` events and the
// `dump` of the whole tree. Shared by every backend that writes a transcript.
#pragma once

#include <functional>
#include <string>

#include "platform/backend.h"
#include "scenario/json_text.h"

namespace platform::scenario {

// A window's name in the transcript: its dialog template's name, else its class.
std::string WindowName(HWND hwnd);
// The name, or null for no window.
JsonValue WindowNameOrNull(HWND hwnd);

// A message box or one of its controls: the `messagebox` event tells of those.
bool IsPartOfMessageBox(HWND hwnd);

// "button", "radio", "checkbox", "static", "frame", "edit", "combobox", "listbox".
std::string ControlKindName(ControlKind kind);

// Fields of `text` and `show`: a control is named by its dialog (or parent window) and its id;
// a dialog or top-level window by its own name, with id null.
JsonValue::Object TextEventFields(HWND hwnd);
JsonValue::Object ShowEventFields(HWND hwnd);

// The `dump` event's fields: every top-level window and every dialog inside one, in creation
// order, each with its controls. Windows for which `hidden` says true are left out with
// everything inside them.
JsonValue::Object DumpFields(const std::function<bool(HWND)>& hidden);

}  // namespace platform::scenario
