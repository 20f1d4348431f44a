// `tallimo` over 100 years (1990-01-01 to 2089-12-31, 12 categories): the captioned daily
// report with the period total, against the tidy export (CSV and JSON) and the chart (SVG and
// PNG, by month as the period's length chooses, and SVG by day), each writing its file. The
// subcommands run in this process, as main() runs them, so start-up is left out of all of
// them alike. At the end a summary sets each against the report: the export and the chart are
// meant to take less than twice its time.
//
//   build/bench/bench_cli [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_series.h"
#include "cli_backend.h"
#include "command_error.h"
#include "program_run.h"
#include "subcommands.h"

namespace {

// Made at first use and removed, with the series' 1,200 files, when the benchmark ends.
const std::string& SeriesDirectory() {
    static bench::RunDirectory made;
    static const std::string directory = [] {
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(made.work());
        bench::WriteBenchSeries();
        std::filesystem::current_path(previous);
        return made.work();
    }();
    return directory;
}

std::vector<std::string> Period() {
    return {"--series", "7",          "--from", "1990-01-01",
            "--to",     "2089-12-31", "--dir",  SeriesDirectory()};
}

void Run(benchmark::State& state, int (*command)(const Arguments&),
         std::vector<std::string> arguments, const std::string& output) {
    CommandLineBackend backend("bench");
    arguments.insert(arguments.end(), {"-o", SeriesDirectory() + "/" + output});
    const std::vector<std::string> period = Period();
    arguments.insert(arguments.begin(), period.begin(), period.end());
    command(arguments);  // warms the file cache
    for (auto _ : state) {
        try {
            command(arguments);
        } catch (const CommandError& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    const auto bytes = std::filesystem::file_size(SeriesDirectory() + "/" + output);
    state.counters["output_bytes"] = static_cast<double>(bytes);
}

void BM_Report(benchmark::State& state) {
    Run(state, ReportCommand, {"--daily", "--period", "--totals", "last"}, "report.txt");
}
void BM_ExportCsv(benchmark::State& state) {
    Run(state, ExportCommand, {}, "export.csv");
}
void BM_ExportJson(benchmark::State& state) {
    Run(state, ExportCommand, {"--format", "json"}, "export.json");
}
void BM_ChartSvg(benchmark::State& state) {
    Run(state, ChartCommand, {}, "chart.svg");
}
void BM_ChartPng(benchmark::State& state) {
    Run(state, ChartCommand, {}, "chart.png");
}
void BM_ChartSvgByDay(benchmark::State& state) {
    Run(state, ChartCommand, {"--by", "day"}, "chart-day.svg");
}

BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartSvgByDay)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's mean real time per run for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0) {
                means[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }
    std::map<std::string, double> means;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto report = reporter.means.find("BM_Report");
    if (report == reporter.means.end() || report->second <= 0) {
        return 0;
    }
    std::printf("\n100 years against the report (%.1f ms):\n", report->second * 1000);
    for (const auto& [name, seconds] : reporter.means) {
        if (name != "BM_Report") {
            std::printf("  %-20s %8.1f ms  %.2fx the report\n", name.c_str(), seconds * 1000,
                        seconds / report->second);
        }
    }
    return 0;
}
