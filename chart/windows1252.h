// The statistics files hold Windows-1252 bytes; the charts' texts, and what the command line
// prints and reads from its arguments, are UTF-8. The platform converts.
#pragma once

#include "platform/text.h"

using platform::Utf8ToWindows1252;
using platform::Windows1252ToUtf8;
