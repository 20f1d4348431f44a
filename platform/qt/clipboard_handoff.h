// The clipboard after the program: on X11 the text lives in the program that copied it, so when
// the program ends, the report it placed on the clipboard would go with it. HandClipboardOn gives
// it to tallimo-clipboard, a small program of ours that serves it until another program takes
// the clipboard; where the desktop has a clipboard manager, the manager takes it from there.
#pragma once

#include <QString>

namespace platform::qt {

// When the program owns the clipboard on X11: starts `keeper` with the text and waits (a short
// while at most) until it has taken the clipboard. True when the keeper took it.
bool HandClipboardOn(const QString& keeper);

// tallimo-clipboard, beside the running program or where the programs are installed ("" when
// neither has it).
QString ClipboardKeeperPath();

}  // namespace platform::qt
