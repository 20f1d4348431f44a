// The report program's texts for a report it will not make, as the dialog's tests expect
// them: written here once for the tests, apart from the program's own copy.
#pragma once

#include <string>

namespace run_report_texts {

inline constexpr char NoDataText[] =
    "Can't create report.  There are no saved statistics in the selected series.\r\n\nAre you sure "
    "you selected the right Statistics Series?\r\n\n(If you do have saved statistics in this "
    "series, the data files must be in another directory.  See README.TXT for details.)";
inline constexpr char NoOutputText[] =
    "To create a report you must choose at least one form of output.\n\n\rCheck one or more items "
    "in the \"Report Output\" box.";
inline constexpr char NoContentsText[] =
    "You have not chosen any statistics, daily or totals, to include in the report.\n\n\rCheck one "
    "or more items in the \"Include in Report\" box.";
inline std::string MissingMonthsText(const std::string& period) {
    return "The date range you selected,\r\n       " + period +
           ",\r\nincludes one or more months for which there are no saved statistics in the "
           "selected Statistics Series.\r\n\nPrepare a report with statistics set at zero for "
           "all missing dates?";
}

}  // namespace run_report_texts
