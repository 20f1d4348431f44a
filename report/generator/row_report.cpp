#include "generator/row_report.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "generator/report_elements.h"
#include "output/report_files.h"
#include "store/month_data.h"
#include "store/report_request.h"
#include "store/series_definition.h"

using namespace platform;

namespace {

constexpr int CAPTION_CELL_WIDTH = 9;

struct Columns {
    bool periodHeading, monthHeadings, dayHeadings;  // which columns the headings show
    bool periodCell, monthCells, dayCells;           // which cells a category row holds
};

Columns DecideColumns() {
    const REPORTREQUEST& r = ReportRequest;
    Columns columns;
    columns.periodHeading = r.includePeriodTotal == 1 && r.period != ReportPeriod::OneMonth;
    columns.monthHeadings =
        (r.includeMonthlyTotals == 1 && r.period == ReportPeriod::MultipleMonths) ||
        (r.includePeriodTotal == 1 && r.period == ReportPeriod::OneMonth);
    columns.dayHeadings = r.includeDaily == 1;
    columns.periodCell = r.includePeriodTotal == 1;
    columns.monthCells = r.includeMonthlyTotals == 1;
    columns.dayCells = r.includeDaily == 1;
    return columns;
}

void WritePeriodHeading(bool firstLine) {
    const bool last = ReportRequest.totalsFirst != 1;  // the last column has no TAB after it
    if (firstLine) {
        FilePuts(last ? " PERIOD" : " PERIOD\t", ReportStream);
    } else {
        FilePuts(last ? "  TOTAL" : "  TOTAL\t", ReportStream);
    }
}

// Two blanks, "%02d/%02d" of the two numbers, a TAB: the second heading of a month or a day.
void PutStampHeading(CellBuffer* headings, int first, int second) {
    char heading[32];
    if (first < 0 || first > 99 || second < 0 || second > 99) {
        std::snprintf(heading, sizeof heading, "  %02d/%02d\t", first, second);
    } else {
        std::memcpy(heading, "  00/00\t", 9);
        heading[2] = static_cast<char>('0' + first / 10);
        heading[3] = static_cast<char>('0' + first % 10);
        heading[5] = static_cast<char>('0' + second / 10);
        heading[6] = static_cast<char>('0' + second % 10);
    }
    PutText(headings, heading);
}

void WriteMonthHeadings(bool firstLine) {
    const REPORTREQUEST& r = ReportRequest;
    CellBuffer headings;
    headings.stream = ReportStream;
    for (int year = r.firstYear; year <= r.lastYear; ++year) {
        for (int month = FirstMonthOf(year); month <= LastMonthOf(year); ++month) {
            if (firstLine) {
                PutText(&headings, "  Total\t");
            } else {
                PutStampHeading(&headings, month % 100, year % 100);  // as MonthStamp
            }
        }
    }
    FlushCells(&headings);
}

// The first line marks the column of the first day of each calendar year with the year.
void WriteDayHeadings(bool firstLine) {
    const REPORTREQUEST& r = ReportRequest;
    CellBuffer headings;
    headings.stream = ReportStream;
    bool firstOfPeriod = true;
    for (int year = r.firstYear; year <= r.lastYear; ++year) {
        for (int month = FirstMonthOf(year); month <= LastMonthOf(year); ++month) {
            for (int day = FirstDayOf(month, year); day <= LastDayOf(month, year); ++day) {
                if (!firstLine) {
                    PutStampHeading(&headings, month, day);
                } else if (firstOfPeriod || (month == 1 && day == 1)) {
                    char mark[24];
                    std::snprintf(mark, sizeof mark, "  %d:\t", year);
                    PutText(&headings, mark);
                } else {
                    PutText(&headings, "\t");
                }
                firstOfPeriod = false;
            }
        }
    }
    FlushCells(&headings);
}

void WriteColumnHeadings(const Columns& columns, bool firstLine) {
    if (ReportRequest.totalsFirst == 1) {
        if (columns.periodHeading) {
            WritePeriodHeading(firstLine);
        }
        if (columns.monthHeadings) {
            WriteMonthHeadings(firstLine);
        }
        if (columns.dayHeadings) {
            WriteDayHeadings(firstLine);
        }
    } else {
        if (columns.dayHeadings) {
            WriteDayHeadings(firstLine);
        }
        if (columns.monthHeadings) {
            WriteMonthHeadings(firstLine);
        }
        if (columns.periodHeading) {
            WritePeriodHeading(firstLine);
        }
    }
    FilePuts(firstLine ? "\r\n\t\t" : "\r\n", ReportStream);
}

// The caption without its leading blanks (trailing ones kept, never cut), filled with blanks to
// 9 characters, then a TAB: a caption of up to 15 characters fills the first two tab stops.
void WriteCaptionCell(int category) {
    const char* caption = CaptionTable[category];
    while (*caption == ' ') {
        ++caption;
    }
    FilePrintf(ReportStream, "%-*.*s\t", CAPTION_CELL_WIDTH, CAPTION_SLOT_SIZE - 1, caption);
}

// Walks the whole period for one category, writing its day cells and month total cells into
// the scratch files; returns its period total.
std::int32_t WalkCategory(int category, const Columns& columns) {
    const REPORTREQUEST& r = ReportRequest;
    std::int32_t periodTotal = 0;
    CellBuffer dayCells;  // a category's day cells are many: they are written in pieces
    dayCells.stream = DailyFiguresStream;
    for (int year = r.firstYear; year <= r.lastYear; ++year) {
        for (int month = FirstMonthOf(year); month <= LastMonthOf(year); ++month) {
            VisitMonth(month, year);
            std::int32_t monthTotal = 0;
            for (int day = FirstDayOf(month, year); day <= LastDayOf(month, year); ++day) {
                const std::int32_t count = MonthData[day - 1][category];
                periodTotal = AddCount(periodTotal, count);
                monthTotal = AddCount(monthTotal, count);
                if (columns.dayCells) {
                    PutNumberCell(&dayCells, count, false);
                }
            }
            if (columns.monthCells) {
                WriteNumberCell(MonthTotalsStream, monthTotal, false);
            }
        }
    }
    if (columns.dayCells) {
        FlushCells(&dayCells);
    }
    return periodTotal;
}

// The category's cells in column order. FALSE when a scratch file cannot be opened again.
BOOL WriteCategoryCells(const Columns& columns, std::int32_t periodTotal) {
    if (ReportRequest.totalsFirst == 1) {
        if (columns.periodCell) {
            WriteNumberCell(ReportStream, periodTotal, false);
        }
        if (columns.monthCells && !AppendScratchSection(ScratchFile::MonthTotals)) {
            return FALSE;
        }
        if (columns.dayCells && !AppendScratchSection(ScratchFile::DailyFigures)) {
            return FALSE;
        }
    } else {
        if (columns.dayCells && !AppendScratchSection(ScratchFile::DailyFigures)) {
            return FALSE;
        }
        if (columns.monthCells && !AppendScratchSection(ScratchFile::MonthTotals)) {
            return FALSE;
        }
        if (columns.periodCell) {
            WriteNumberCell(ReportStream, periodTotal, false);
        }
    }
    return TRUE;
}

// Every cell ends with the separator; the row's last one becomes the line's end. A row without
// cells keeps what it has and is ended all the same.
void EndCategoryRow(const Columns& columns) {
    if (columns.periodCell || columns.monthCells || columns.dayCells) {
        FileSeek(ReportStream, -1, 1);
    }
    FilePuts("\r\n", ReportStream);
}

}  // namespace

BOOL WriteRowReport(HWND owner) {
    const Columns columns = DecideColumns();

    ForgetFailures();
    CloseStreamSlot(&DailyFiguresStream);  // the first category's section creates them anew
    CloseStreamSlot(&MonthTotalsStream);
    if (!CreateStreamSlot(&ReportStream, ReportFileNames.reportFile)) {
        return ReportFileFailure(owner);
    }
    if (IsCaptioned()) {
        WriteHeadingLine(ReportStream);
        FilePuts("\t\t", ReportStream);
        WriteColumnHeadings(columns, true);
        WriteColumnHeadings(columns, false);
    }

    for (int category = 0; category < CategoryCount; ++category) {
        if (IsCaptioned()) {
            WriteCaptionCell(category);
        }
        if ((columns.dayCells && !BeginScratchSection(ScratchFile::DailyFigures)) ||
            (columns.monthCells && !BeginScratchSection(ScratchFile::MonthTotals))) {
            return ReportFileFailure(owner);
        }
        const std::int32_t periodTotal = WalkCategory(category, columns);
        if (MonthInUse() || !WriteCategoryCells(columns, periodTotal)) {
            return ReportFileFailure(owner);
        }
        EndCategoryRow(columns);
    }

    CloseWrittenStream(&DailyFiguresStream);
    CloseWrittenStream(&MonthTotalsStream);
    CloseWrittenStream(&ReportStream);
    if (WriteFailed()) {
        return ReportFileFailure(owner);
    }
    return TRUE;
}
