/*
 * Reads the two required dates and refuses a reversed period, so callers may count on first not
 * being after last.
 */
#include "period_options.h"

#include "command_error.h"

DayRange TakeDayRange(const Options& options) {
    DayRange range{ParseDay(options.Required("from"), "from"),
                   ParseDay(options.Required("to"), "to")};
    if (DayNumber(range.last) < DayNumber(range.first)) {
        Refuse("the period ends (" + IsoDay(range.last) + ") before it begins (" +
               IsoDay(range.first) + ")");
    }
    return range;
}
