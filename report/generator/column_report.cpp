/*
 * Walks the period once, month by month, sending day rows and month totals to two scratch files
 * while the period total adds up in memory. Only when the walk has ended without a failure is the
 * ReportFile created, given its heading and filled from the scratch files in the order the request
 * asks for. This detour lets totals stand before the days they sum without reading the months
 * twice. Failures collect in the shared flags of report_elements and are tested after the streams
 * are closed.
 */
#include "generator/column_report.h"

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

// Equals the width of a captioned number cell, so that a caption ends above the last digit of its
// figures.
constexpr int CAPTION_WIDTH = 7;

// Every row ends its line, also in a series without categories, whose rows are their labels.
void EndRowWithoutCells(DosFile* stream) {
    if (CategoryCount == 0) {
        FilePuts("\r\n", stream);
    }
}

void WriteCountsRow(DosFile* stream, const std::int32_t* counts) {
    for (int c = 0; c < CategoryCount; ++c) {
        WriteNumberCell(stream, counts[c], c == CategoryCount - 1);
    }
    EndRowWithoutCells(stream);
}

// "\t\t", then each caption without its surrounding blanks, cut to 7 characters when asked,
// right-aligned in 7 characters, each followed by a TAB and the last by the line's end.
void WriteCaptionRow(DosFile* stream) {
    FilePuts("\t\t", stream);
    for (int c = 0; c < CategoryCount; ++c) {
        const char* caption = CaptionTable[c];
        // The search stops at the slot's last byte, so a caption that fills its slot without a
        // terminator is not read past its end.
        std::size_t length = strnlen(caption, CAPTION_SLOT_SIZE - 1);
        while (length > 0 && *caption == ' ') {
            ++caption;
            --length;
        }
        while (length > 0 && caption[length - 1] == ' ') {
            --length;
        }
        if (ReportRequest.truncateCaptions && length > CAPTION_WIDTH) {
            length = CAPTION_WIDTH;
        }
        // The precision ends the text at the trimmed length, since the caption has no terminator
        // there. Cut to 7, " Visitors " prints as "Visitor"; uncut, it takes 8 characters and
        // pushes the rest of its row right by one.
        FilePrintf(stream, "%*.*s%s", CAPTION_WIDTH, static_cast<int>(length), caption,
                   c == CategoryCount - 1 ? "\r\n" : "\t");
    }
    EndRowWithoutCells(stream);
}

// Both totals grow in the same pass; the caller starts monthTotals from zero each month and keeps
// periodTotals through the whole walk.
void AddDay(const std::int32_t* counts, std::int32_t* periodTotals, std::int32_t* monthTotals) {
    for (int c = 0; c < CategoryCount; ++c) {
        periodTotals[c] = AddCount(periodTotals[c], counts[c]);
        monthTotals[c] = AddCount(monthTotals[c], counts[c]);
    }
}

// Day rows are many and short: they are gathered in the buffer of the daily figures stream.
void WriteDayRow(CellBuffer* daily, int month, int day, int year, const std::int32_t* counts) {
    if (IsCaptioned()) {
        PutDayLabel(daily, month, day, year);
    }
    for (int c = 0; c < CategoryCount; ++c) {
        PutNumberCell(daily, counts[c], c == CategoryCount - 1);
    }
    if (CategoryCount == 0) {
        PutText(daily, "\r\n");
    }
}

void WriteMonthTotalRow(int month, int year, const std::int32_t* monthTotals) {
    if (IsCaptioned()) {
        char stamp[MONTH_STAMP_SIZE];
        MonthStamp(month, year, stamp);
        // "03/94 Total:" has 12 characters, a day label 11 and "PERIOD TOTAL:" 13, so with tab
        // stops every 8 the TAB after each leads to column 16, where the caption row's two TABs
        // also lead.
        FilePrintf(MonthTotalsStream, "%s Total:\t", stamp);
    }
    WriteCountsRow(MonthTotalsStream, monthTotals);
}

void WritePeriodTotalRow(const std::int32_t* periodTotals) {
    if (IsCaptioned()) {
        FilePuts("PERIOD TOTAL:\t", ReportStream);
    }
    WriteCountsRow(ReportStream, periodTotals);
}

}  // namespace

BOOL WriteColumnReport(HWND owner) {
    const REPORTREQUEST& r = ReportRequest;
    const bool daily = r.includeDaily == 1;
    // In a One Month report the month's row serves as the period total, so periodRow leaves that
    // period out; otherwise the same sum would appear twice.
    const bool monthRows =
        (r.includeMonthlyTotals == 1 && r.period == ReportPeriod::MultipleMonths) ||
        (r.includePeriodTotal == 1 && r.period == ReportPeriod::OneMonth);
    const bool periodRow = r.includePeriodTotal == 1 && r.period != ReportPeriod::OneMonth;

    // The failure flags outlive a run; without this an earlier failure would make this run fail
    // too.
    ForgetFailures();
    if (monthRows && !CreateScratchFile(ScratchFile::MonthTotals)) {
        return ReportFileFailure(owner);
    }
    if (daily && !CreateScratchFile(ScratchFile::DailyFigures)) {
        return ReportFileFailure(owner);
    }

    std::int32_t periodTotals[MAX_CATEGORIES] = {};
    CellBuffer dailyCells;
    // Taken only after the scratch file was created, because the buffer keeps its own copy of the
    // stream pointer.
    dailyCells.stream = DailyFiguresStream;
    for (int year = r.firstYear; year <= r.lastYear; ++year) {
        for (int month = FirstMonthOf(year); month <= LastMonthOf(year); ++month) {
            // Must come before the day loop, which reads MonthData; a month without data still
            // gets its rows, filled with zeros.
            VisitMonth(month, year);
            std::int32_t monthTotals[MAX_CATEGORIES] = {};
            for (int day = FirstDayOf(month, year); day <= LastDayOf(month, year); ++day) {
                AddDay(MonthData[day - 1], periodTotals, monthTotals);
                if (daily) {
                    WriteDayRow(&dailyCells, month, day, year, MonthData[day - 1]);
                }
            }
            if (monthRows) {
                WriteMonthTotalRow(month, year, monthTotals);
            }
        }
    }
    // Rows still in the buffer would be missing from the scratch file if its stream were closed
    // first.
    if (daily) {
        FlushCells(&dailyCells);
    }
    CloseWrittenStream(&DailyFiguresStream);
    CloseWrittenStream(&MonthTotalsStream);
    // Write errors become known when the streams are closed, so this test has to follow both
    // closings. It also ends the run for a busy month before the ReportFile is created.
    if (WriteFailed() || MonthInUse()) {
        return ReportFileFailure(owner);
    }

    if (!CreateStreamSlot(&ReportStream, ReportFileNames.reportFile)) {
        return ReportFileFailure(owner);
    }
    if (IsCaptioned()) {
        WriteHeadingLine(ReportStream);
        WriteCaptionRow(ReportStream);
    }
    // Both sections must be readable before either is copied.
    if ((monthRows && !OpenStreamSlot(&MonthTotalsStream, ReportFileNames.monthTotalsFile, "rb")) ||
        (daily && !OpenStreamSlot(&DailyFiguresStream, ReportFileNames.dailyFiguresFile, "rb"))) {
        return ReportFileFailure(owner);
    }

    // The two branches mirror each other: period total, month totals, days, or days, month totals,
    // period total. The period total needs no scratch file, as its sums are complete by now.
    if (r.totalsFirst == 1) {
        if (periodRow) {
            WritePeriodTotalRow(periodTotals);
        }
        if ((monthRows && !AppendScratchFile(ScratchFile::MonthTotals)) ||
            (daily && !AppendScratchFile(ScratchFile::DailyFigures))) {
            return ReportFileFailure(owner);
        }
    } else {
        if ((daily && !AppendScratchFile(ScratchFile::DailyFigures)) ||
            (monthRows && !AppendScratchFile(ScratchFile::MonthTotals))) {
            return ReportFileFailure(owner);
        }
        if (periodRow) {
            WritePeriodTotalRow(periodTotals);
        }
    }

    // Errors in the copied sections and in the rows written directly both show up at this closing,
    // so TRUE may be returned only after the test below.
    CloseWrittenStream(&ReportStream);
    if (WriteFailed()) {
        return ReportFileFailure(owner);
    }
    return TRUE;
}
