#include "settings_examples.h"

namespace settings_examples {

std::string Words(std::initializer_list<int> words) {
    std::string bytes;
    for (int w : words) {
        bytes += static_cast<char>(w & 0xFF);
        bytes += static_cast<char>((w >> 8) & 0xFF);
    }
    return bytes;
}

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
