// The fields of the events that tell of boxes, common dialogs and what leaves the program:
// `messagebox`, `savedialog`, `printdialog`, `clipboard`, `exec`, `help`. Shared by every
// backend that writes a transcript, so both backends describe the same call alike.
#pragma once

#include <string>

#include "platform/backend.h"
#include "scenario/json_text.h"

namespace platform::scenario {

// icon: none, exclamation, information, question, stop; buttons: ok, okcancel, yesno,
// yesnocancel, retrycancel (abortretryignore too); default: the 1-based default button.
JsonValue::Object MessageBoxFields(const MessageBoxInfo& info, int answer);
std::string MessageBoxIconName(UINT type);
std::string MessageBoxButtonsName(UINT type);

// The request's members by their platform names (handles as numbers or null, texts as text).
JsonValue::Object SaveDialogFields(const OPENFILENAME& request);
JsonValue::Object PrintDialogFields(const PRINTDLG& request);

JsonValue::Object ClipboardFields(UINT format, const std::string& bytes, DWORD blockSize);
JsonValue::Object ExecFields(const std::string& commandLine, const std::string& dosDirectory);
// command: context, quit, index, helponhelp, key, partialkey, multikey, or the number as text.
JsonValue::Object HelpFields(const std::string& file, UINT command, DWORD data);

}  // namespace platform::scenario
