// The largest report a user can ask for: the typed range 1/1/90 to 12/31/89 (1990-01-01 to
// 2089-12-31, 100 years), 12 categories, daily figures and the period total, in both layouts;
// beside it, the floor: a plain C program that reads the same month files (once per walk),
// formats the rows and writes them once. Heap use is counted by the global allocator below, so that
// a period's length can be seen not to change it.
//
// `bench_reports --peak-rss YEARS column|row` instead writes one report of YEARS years in a
// process of its own and prints the process's peak resident set size.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "bench_series.h"
#include "generator/column_report.h"
#include "generator/row_report.h"
#include "output/report_files.h"
#include "platform/dos.h"
#include "store/month_data.h"
#include "store/report_request.h"
#include "store/series_definition.h"
#include "testing/scratch_directory.h"
#include "testing/statistics_files.h"

// ---- A counting allocator: every block carries its size in front of it ----
namespace {
std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};
constexpr std::size_t HEADER = alignof(std::max_align_t);

void* CountedAlloc(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + HEADER));
    if (block == nullptr) {
        return nullptr;
    }
    std::memcpy(block, &size, sizeof size);
    const std::size_t now = heapInUse += size;
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block + HEADER;
}

void CountedFree(void* p) {
    if (p == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(p) - HEADER;
    std::size_t size;
    std::memcpy(&size, block, sizeof size);
    heapInUse -= size;
    std::free(block);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
    CountedFree(p);
}
void operator delete[](void* p) noexcept {
    CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    CountedFree(p);
}

namespace {

using bench::FIRST_YEAR;
using bench::MAX_YEARS;

// The series files of 100 years, written once per process into a scratch directory.
void WriteSeriesFiles() {
    static ScratchDirectory* directory = nullptr;
    if (directory != nullptr) {
        return;
    }
    directory = new ScratchDirectory;
    bench::WriteBenchSeries();
}

// What the run sequence sets before it calls a generator, for a typed range of whole years.
void PrepareRequest(int years, bool categoryPerColumn) {
    WriteSeriesFiles();
    SelectSeries(7);
    MakeReportFileNames();
    LoadSeriesDefinition(nullptr);
    REPORTREQUEST& r = ReportRequest;
    std::snprintf(r.seriesTitle, sizeof r.seriesTitle, "Series 007:  Front Desk");
    r.period = ReportPeriod::DateRange;
    r.firstDay = 1, r.firstMonth = 1, r.firstYear = FIRST_YEAR;
    r.lastDay = 31, r.lastMonth = 12,
    r.lastYear = static_cast<std::int16_t>(FIRST_YEAR + years - 1);
    r.includeDaily = 1, r.includePeriodTotal = 1, r.includeMonthlyTotals = 0;
    r.totalsFirst = 0;
    r.categoryPerColumn = categoryPerColumn;
    r.format = ReportFormat::Captioned;
    r.separator = '\t';
    r.truncateCaptions = 1;
}

bool WriteReport(int years, bool categoryPerColumn) {
    PrepareRequest(years, categoryPerColumn);
    std::snprintf(ReportRequest.reportHeading, sizeof ReportRequest.reportHeading,
                  "Statistics for ");
    return categoryPerColumn ? WriteColumnReport(nullptr) : WriteRowReport(nullptr);
}

void Report(benchmark::State& state, bool categoryPerColumn) {
    const int years = static_cast<int>(state.range(0));
    WriteReport(years, categoryPerColumn);  // warms the file cache
    const std::size_t heapBefore = heapInUse.load();
    heapPeak = heapBefore;
    for (auto _ : state) {
        if (!WriteReport(years, categoryPerColumn)) {
            state.SkipWithError("the report could not be written");
            return;
        }
    }
    const std::size_t peakGrowth = heapPeak.load() - heapBefore;
    const std::size_t bytes = ReadWholeFile(ReportFileNames.reportFile).size();
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["report_bytes"] = static_cast<double>(bytes);
    state.counters["peak_heap_growth"] = static_cast<double>(peakGrowth);
}

void BM_ColumnReport(benchmark::State& state) {
    Report(state, true);
}
void BM_RowReport(benchmark::State& state) {
    Report(state, false);
}

// The floor: a plain C program that reads the month files as often as the layout must, formats
// the rows and writes them with one write.
void Floor(benchmark::State& state, bool categoryPerColumn) {
    const int years = static_cast<int>(state.range(0));
    WriteSeriesFiles();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = bench::FloorReport(years, categoryPerColumn, "floor.tmp");
        if (bytes == 0) {
            state.SkipWithError("the floor could not read or write its files");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["report_bytes"] = static_cast<double>(bytes);
}

void BM_Floor_Column(benchmark::State& state) {
    Floor(state, true);
}
void BM_Floor_Row(benchmark::State& state) {
    Floor(state, false);
}

BENCHMARK(BM_ColumnReport)->Arg(1)->Arg(10)->Arg(MAX_YEARS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Column)->Arg(1)->Arg(10)->Arg(MAX_YEARS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowReport)->Arg(1)->Arg(10)->Arg(MAX_YEARS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Row)->Arg(1)->Arg(10)->Arg(MAX_YEARS)->Unit(benchmark::kMillisecond);

int PeakRss(int years, const char* layout) {
    const bool column = std::strcmp(layout, "column") == 0;
    if (!WriteReport(years, column)) {
        std::fprintf(stderr, "the report could not be written\n");
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s layout, %d years: report %zu bytes, peak RSS %ld KiB\n", layout, years,
                ReadWholeFile(ReportFileNames.reportFile).size(), usage.ru_maxrss);
    RemoveReportFiles();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--peak-rss") == 0) {
        return PeakRss(std::atoi(argv[2]), argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveReportFiles();
    return 0;
}
