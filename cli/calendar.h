// Days and months as the command line takes and prints them. The files name a year by its last
// two digits, so the years that can hold data are 1990 to 2089.
#pragma once

#include <string>

#include "chart_days.h"

// "1994-03-30", or as the report dialog takes it, "3/30/94". Throws a usage error otherwise,
// naming `option`.
Day ParseDay(const std::string& text, const std::string& option);
// "1994-03" or "03/94": the month (day 1).
Day ParseMonth(const std::string& text, const std::string& option);
