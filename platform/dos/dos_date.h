// Packed DOS dates and times and the file system's seconds, in local time as DOS keeps them.
#pragma once

#include <ctime>
#include <optional>

#include "platform/types.h"

namespace platform::dos {

struct DosStamp {
    WORD date = 0;
    WORD time = 0;
};

// A file's modification time as DOS would show it. The packed date holds the years 1980 to
// 2107 only: an earlier time becomes 1980-01-01 00:00:00, a later one 2107-12-31 23:59:58.
DosStamp StampFromUnix(std::time_t seconds);

// The seconds for a packed date and time, or nullopt when a field is out of range (month 0 or
// above 12, a day the month does not have, hour 24 and up, minute 60 and up, seconds above 58).
std::optional<std::time_t> UnixFromStamp(WORD date, WORD time);

}  // namespace platform::dos
