// What the tests of report.ini share: a run of the dialog's choices and the file's words.
#pragma once

#include <initializer_list>
#include <string>

#include "store/report_request.h"
#include "words.h"

namespace settings_examples {

// Little-endian 16-bit words, as report.ini holds them.
using tallimo::testing::Words;

// A Multiple Months run with daily figures, period total, totals last, row layout, tab-separated
// format, output to file and printer, "Each Monthly Total" unchecked.
REPORTREQUEST ExampleRun();

}  // namespace settings_examples
