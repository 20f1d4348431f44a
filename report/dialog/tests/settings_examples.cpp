/*
 * Builds one fixed request and returns it by value, so a test can change its copy; fields not set
 * here keep their value-initialized contents.
 */
#include "settings_examples.h"

namespace settings_examples {

REPORTREQUEST ExampleRun() {
    REPORTREQUEST r{};
    r.period = ReportPeriod::MultipleMonths;
    r.totalsFirst = 0;
    r.categoryPerColumn = 0;
    r.format = ReportFormat::TabSeparated;
    r.includePeriodTotal = 1;
    r.includeDaily = 1;
    r.includeMonthlyTotals = 0;
    r.toFile = 1;
    r.toNotepad = 0;
    r.toClipboard = 0;
    r.toPrinter = 1;
    return r;
}

}  // namespace settings_examples
