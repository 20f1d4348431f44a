/*
 * Holds the help text of each subcommand and picks one by name. The texts are constants that the
 * commands print unchanged with fputs, which adds no line end and gives percent signs no meaning,
 * so each text carries its own final newline. Nothing ties the wording to the parsing: option
 * names, defaults and limits are repeated here by hand, and a change in a command has to be made
 * here as well.
 */
#include "subcommands.h"

namespace {

// Also the answer for a name HelpText does not know. Adjacent literals join without a break, so a
// line that loses its \n runs into the next one. $TALLIMO_DIR and ~ are printed as they stand;
// nothing expands them here.
const char kOverview[] =
    "Usage: tallimo SUBCOMMAND [OPTIONS]\n"
    "Reports, exports, charts and counts over the statistics files of a Tallimo directory.\n"
    "\n"
    "Subcommands:\n"
    "  series   list the series, their categories and the months with data\n"
    "  report   write a report, byte for byte as the report program's dialog would\n"
    "  export   the daily counts as a tidy CSV or JSON table\n"
    "  chart    draw the counts of a period as an SVG or PNG chart\n"
    "  count    add to a day's count, safely beside the counting program\n"
    "\n"
    "Every subcommand takes --dir DIR, the Tallimo directory (default: $TALLIMO_DIR, else\n"
    "~/TALLIMO), and --help. Dates are YYYY-MM-DD or M/D/YY, 1990 to 2089. Categories are\n"
    "given by number from 1 (as the counting program's keys) or by caption.\n"
    "\n"
    "tallimo --version shows the version.\n"
    "\n"
    "Exit status: 0 done, 1 refused (no data, a refused period, a file that cannot be read\n"
    "or written), 2 a wrong command line.\n";

// Options rewrites -o to --output before it looks the name up, so a command that offers -o must
// register "output". That goes for the other texts too.
const char kSeries[] =
    "Usage: tallimo series [--dir DIR] [--json] [-o FILE]\n"
    "Lists the series of the Tallimo directory: number, name, categories, and the first and\n"
    "last month with data. The default series 0 is listed when it holds data.\n"
    "\n"
    "  --json      a JSON array instead of text\n"
    "  -o FILE     write to FILE instead of standard output\n"
    "  --dir DIR   the Tallimo directory\n"
    "  --help      show this text and exit\n";

// The defaults named here are the fallbacks ReportCommand passes to Options::Choice: columns, text
// and first. --missing differs, because leaving it out is a third case: months count as zero as
// with "zero", but a note goes to stderr. --monthly counts as contents only together with
// --months; with --month or a date range it needs --daily or --period beside it, or the command
// line is refused.
const char kReport[] =
    "Usage: tallimo report --series N PERIOD [OPTIONS]\n"
    "Writes the report the report program's dialog writes for the same choices, byte for byte\n"
    "(Windows-1252, lines ending in CR LF).\n"
    "\n"
    "PERIOD, one of:\n"
    "  --from DATE --to DATE    a date range (the dialog's \"Other\")\n"
    "  --month YYYY-MM          one month (also MM/YY)\n"
    "  --months A..B            several months, as 1994-03..1994-05\n"
    "\n"
    "Options:\n"
    "  --layout columns|rows    each category a column (default) or a row\n"
    "  --format text|csv|tsv    captioned text (default), comma- or tab-separated\n"
    "  --totals first|last      totals before (default) or after the daily figures\n"
    "  --daily                  include the daily figures\n"
    "  --monthly                include each monthly total (with --months)\n"
    "  --period                 include the total for the period (the default contents\n"
    "                           when none of --daily, --monthly, --period is given)\n"
    "  --truncate-captions      cut captions to 7 characters in the column layout\n"
    "  --missing zero|fail      months without data: count them as zero without a word,\n"
    "                           or refuse the report (default: zero, with a note on stderr)\n"
    "  -o FILE|-                write to FILE (default: standard output)\n"
    "  --dir DIR                the Tallimo directory\n"
    "  --help                   show this text and exit\n"
    "\n"
    "Exit status: 0 done, 1 no data or a refused period, 2 a wrong command line.\n";

// The defaults match ExportCommand's fallbacks, csv and mark. The "7+8" form comes from
// SummedSeriesText, which keeps the order given, so --series 8,7 is labelled "8+7". In
// --categories, numbers and captions may be mixed, and a category named twice appears once.
const char kExport[] =
    "Usage: tallimo export --series N[,M...] --from DATE --to DATE [OPTIONS]\n"
    "Writes one row per day and category: date (YYYY-MM-DD), series, category number, name\n"
    "and count, in UTF-8. Several series with the same categories are summed (series \"7+8\").\n"
    "A day of a month without a data file has no count (an empty CSV field, JSON null).\n"
    "\n"
    "  --format csv|json        RFC 4180 CSV with a header row (default), or a JSON array\n"
    "  --categories LIST        only these categories, as 1,3 or Calls,Walk-ins\n"
    "  --missing zero|mark      count missing days as zero, or leave them empty (default)\n"
    "  -o FILE|-                write to FILE (default: standard output)\n"
    "  --dir DIR                the Tallimo directory\n"
    "  --help                   show this text and exit\n";

// The limits of 92 days and two years and the size of 960 x 540 are only prose here, so they have
// to be kept equal to what the chart command applies.
const char kChart[] =
    "Usage: tallimo chart --series N[,M...] --from DATE --to DATE -o FILE.svg|FILE.png\n"
    "       [--by day|week|month|weekday] [--categories LIST] [--compare-previous-year]\n"
    "Draws the counts of the period: bars, or lines for many points, one per category, with\n"
    "dated axes, a legend and each category's total. Several series with the same categories\n"
    "are summed, and the legend says so.\n"
    "\n"
    "  --by day|week|month|weekday  what a bar or point stands for (default: day up to 92\n"
    "                           days, week up to two years, month beyond); weekday shows the\n"
    "                           average count of each day of the week\n"
    "  --categories LIST        only these categories, as 1,3 or Calls,Walk-ins\n"
    "  --compare-previous-year  the same period a year earlier beside it\n"
    "  --width N --height N     the picture's size in pixels (default 960 x 540)\n"
    "  -o FILE                  the picture, as SVG (FILE.svg) or PNG (FILE.png)\n"
    "  --dir DIR                the Tallimo directory\n"
    "  --help                   show this text and exit\n";

// A negative M can be given as "--by -3" or "--by=-3", since Options takes the argument after a
// value option as it stands, even with a leading dash.
const char kCount[] =
    "Usage: tallimo count --series N --category K [--by M] [--date DATE] [--dir DIR]\n"
    "Adds M (default 1; negative takes counts back) to the count of category K on DATE\n"
    "(default today), the way the counting program does: under its lock, the new month\n"
    "written beside the old and renamed over it, so no count is lost when several copies\n"
    "count into the same file at once. Prints the day's new count.\n"
    "\n"
    "  --dir DIR                the Tallimo directory\n"
    "  --help                   show this text and exit\n";

}  // namespace

// The returned pointer refers to a constant array that lives as long as the program, so callers
// neither copy nor free it. Names are compared exactly, letter case included.
const char* HelpText(const std::string& subcommand) {
    if (subcommand == "series") {
        return kSeries;
    }
    if (subcommand == "report") {
        return kReport;
    }
    if (subcommand == "export") {
        return kExport;
    }
    if (subcommand == "chart") {
        return kChart;
    }
    if (subcommand == "count") {
        return kCount;
    }
    // Reached for an empty or unknown name, so the result is never null.
    return kOverview;
}
