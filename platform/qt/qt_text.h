// The programs' text is Windows-1252 bytes; Qt's is QString. Everything shown on screen or put on
// the desktop passes through here.
#pragma once

#include <QString>
#include <string>

namespace platform::qt {

QString FromWindows1252(const std::string& bytes);
// Characters with no Windows-1252 byte become '?'.
std::string ToWindows1252(const QString& text);

// A control's text as the platform means it ("&" marks a mnemonic, "&&" is one ampersand), made
// literal for a widget that shows its text as given (labels without a buddy, titles).
QString WithoutMnemonics(const QString& text);

}  // namespace platform::qt
