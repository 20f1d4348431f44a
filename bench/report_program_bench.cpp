// The report program as a script runs it: a whole process per report, headless and with real
// windows (Qt, offscreen), for captioned daily reports with the period total over 1, 10 and 100
// years in both layouts; its start-up alone; and, beside them, the floor of each report (a plain
// C program that reads the month files as the layout must and writes the report's bytes once).
// At the end a summary sets each report's cost above start-up against its floor, real windows
// against headless, and the peak memory of 100 years against 1 year.
//
//   build/bench/bench_report_program [--benchmark_filter=...]
//
// The programs are found beside the benchmark's build (TALLOREP_PROGRAM); a run directory of
// its own holds the series files for the whole time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_series.h"
#include "program_run.h"

namespace {

enum Backend { Headless = 0, RealWindows = 1 };
enum Layout { Rows = 0, Columns = 1 };

const char* BackendName(int backend) {
    return backend == RealWindows ? "real windows" : "headless";
}
const char* LayoutName(int layout) {
    return layout == Columns ? "column" : "row";
}

struct Figure {
    double seconds = 0;
    long runs = 0;
    long peakKiB = 0;
    double Mean() const { return runs > 0 ? seconds / static_cast<double>(runs) : 0; }
};
std::map<std::string, Figure> figures;

std::string Key(const char* what, int layout, int years, int backend) {
    char key[96];
    std::snprintf(key, sizeof key, "%s %d %d %d", what, layout, years, backend);
    return key;
}

// Made at first use and removed, with the series' 1,200 files, when the benchmark ends.
bench::RunDirectory& SeriesDirectory() {
    static bench::RunDirectory directory;
    static const bool written = [] {
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(directory.work());
        bench::WriteBenchSeries();
        std::filesystem::current_path(previous);
        return true;
    }();
    (void)written;
    return directory;
}

bench::RunDirectory& EmptyDirectory() {
    static bench::RunDirectory directory;
    return directory;
}

std::vector<std::pair<std::string, std::string>> BackendEnvironment(int backend) {
    if (backend == RealWindows) {
        return {{"TALLIMO_BACKEND", "qt"}, {"QT_QPA_PLATFORM", "offscreen"}};
    }
    return {{"TALLIMO_BACKEND", ""}};
}

std::string WriteScenario(const bench::RunDirectory& directory, const std::string& name,
                          const std::string& text) {
    const std::string path = directory.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string ReportScenario(int years, int layout) {
    return "select 127 \"Series 007\"\n"
           "click 115\n"
           "type 128 \"" +
           bench::FirstDayText() +
           "\"\n"
           "type 129 \"" +
           bench::LastDayText(years) +
           "\"\n"
           "check 116 on\n"
           "check 117 on\n" +
           (layout == Columns ? "click 121\n" : "click 122\n") +
           "click 101\n"
           "check 105 on\n"
           "save saved.txt\n"
           "click 1\n"
           "click 270\n";
}

void Run(benchmark::State& state, const bench::RunDirectory& directory, const std::string& scenario,
         int backend, const std::string& key) {
    Figure& figure = figures[key];
    // One run first, untimed: the files it reads and writes are then in the cache as in every
    // later run.
    std::filesystem::remove(directory.work() + "/saved.txt");
    bench::RunProgram(TALLOREP_PROGRAM, directory, scenario, BackendEnvironment(backend));
    for (auto _ : state) {
        std::filesystem::remove(directory.work() + "/saved.txt");
        const bench::ProgramRun run =
            bench::RunProgram(TALLOREP_PROGRAM, directory, scenario, BackendEnvironment(backend));
        if (!run.ok) {
            state.SkipWithError("the program did not end with status 0");
            return;
        }
        state.SetIterationTime(run.seconds);
        figure.seconds += run.seconds;
        ++figure.runs;
        figure.peakKiB = std::max(figure.peakKiB, run.peakResidentKiB);
    }
    state.counters["peak_rss_KiB"] = static_cast<double>(figure.peakKiB);
}

void BM_StartUp(benchmark::State& state) {
    const int backend = static_cast<int>(state.range(0));
    state.SetLabel(BackendName(backend));
    const bench::RunDirectory& directory = EmptyDirectory();
    const std::string scenario = WriteScenario(directory, "exit.txt", "click 270\n");
    Run(state, directory, scenario, backend, Key("startup", 0, 0, backend));
}

void BM_Report(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(0));
    const int years = static_cast<int>(state.range(1));
    const int backend = static_cast<int>(state.range(2));
    state.SetLabel(std::string(LayoutName(layout)) + ", " + BackendName(backend));
    const bench::RunDirectory& directory = SeriesDirectory();
    const std::string scenario =
        WriteScenario(directory, "report.txt", ReportScenario(years, layout));
    Run(state, directory, scenario, backend, Key("report", layout, years, backend));
    const auto bytes = std::filesystem::file_size(directory.work() + "/saved.txt");
    state.counters["report_bytes"] = static_cast<double>(bytes);
}

void BM_Floor(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(0));
    const int years = static_cast<int>(state.range(1));
    state.SetLabel(LayoutName(layout));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(SeriesDirectory().work());
    Figure& figure = figures[Key("floor", layout, years, 0)];
    std::size_t bytes = bench::FloorReport(years, layout == Columns, "floor.txt");  // untimed
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bytes = bench::FloorReport(years, layout == Columns, "floor.txt");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (bytes == 0) {
            state.SkipWithError("the floor could not read or write its files");
            break;
        }
        state.SetIterationTime(seconds);
        figure.seconds += seconds;
        ++figure.runs;
    }
    std::filesystem::remove("floor.txt");
    std::filesystem::current_path(previous);
    state.counters["report_bytes"] = static_cast<double>(bytes);
}

// Real windows against headless side by side: each round runs the start-up and the 100-year
// report on both backends in turn, so that the machine's load, which other work changes from
// second to second, weighs on both alike; the summary sets the medians of the rounds against each
// other (a run's wall time moves by a third under load, its median far less), in wall time and
// in processor time (all threads, user and system).
struct Rounds {
    // [backend][start-up, report]: the wall and the processor seconds of each round.
    std::vector<double> wall[2][2];
    std::vector<double> processor[2][2];
};
std::map<int, Rounds> paired;

void BM_RealWindowsAgainstHeadless(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(0));
    state.SetLabel(LayoutName(layout));
    const bench::RunDirectory& series = SeriesDirectory();
    const bench::RunDirectory& empty = EmptyDirectory();
    const std::string report =
        WriteScenario(series, "paired.txt", ReportScenario(bench::MAX_YEARS, layout));
    const std::string exit = WriteScenario(empty, "exit.txt", "click 270\n");
    auto run = [](const bench::RunDirectory& directory, const std::string& scenario, int backend) {
        std::filesystem::remove(directory.work() + "/saved.txt");
        return bench::RunProgram(TALLOREP_PROGRAM, directory, scenario,
                                 BackendEnvironment(backend));
    };
    for (int backend : {Headless, RealWindows}) {  // untimed, as in every benchmark here
        run(series, report, backend);
        run(empty, exit, backend);
    }
    Rounds& rounds = paired[layout];
    for (auto _ : state) {
        bench::ProgramRun runs[2][2];  // [backend][start-up, report]
        for (int backend : {Headless, RealWindows}) {
            runs[backend][0] = run(empty, exit, backend);
            runs[backend][1] = run(series, report, backend);
        }
        double seconds = 0;
        for (int backend : {Headless, RealWindows}) {
            for (int which : {0, 1}) {
                const bench::ProgramRun& one = runs[backend][which];
                if (!one.ok) {
                    state.SkipWithError("the program did not end with status 0");
                    return;
                }
                seconds += one.seconds;
                rounds.wall[backend][which].push_back(one.seconds);
                rounds.processor[backend][which].push_back(one.cpuSeconds);
            }
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_StartUp)
    ->Arg(Headless)
    ->Arg(RealWindows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)
    ->ArgsProduct({{Columns, Rows}, {1, 10, 100}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report)
    ->ArgsProduct({{Columns, Rows}, {1, 10, 100}, {Headless, RealWindows}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RealWindowsAgainstHeadless)
    ->Arg(Columns)
    ->Arg(Rows)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The figures that say whether a report costs what its work needs, from the runs above.
void PrintSummary() {
    auto mean = [](const std::string& key) {
        auto it = figures.find(key);
        return it == figures.end() ? 0.0 : it->second.Mean();
    };
    std::printf("\nAbove start-up, against the floor (ms):\n");
    std::printf("%-8s %5s  %-13s %9s %9s %9s %7s\n", "layout", "years", "backend", "report",
                "start-up", "floor", "ratio");
    for (int layout : {Columns, Rows}) {
        for (int years : {1, 10, 100}) {
            const double floor = mean(Key("floor", layout, years, 0));
            for (int backend : {Headless, RealWindows}) {
                const double report = mean(Key("report", layout, years, backend));
                const double startup = mean(Key("startup", 0, 0, backend));
                if (report == 0 || startup == 0 || floor == 0) {
                    continue;
                }
                std::printf("%-8s %5d  %-13s %9.2f %9.2f %9.2f %7.2f\n", LayoutName(layout), years,
                            BackendName(backend), report * 1e3, startup * 1e3, floor * 1e3,
                            (report - startup) / floor);
            }
        }
    }
    std::printf("\nReal windows against headless, above start-up, 100 years:\n");
    for (int layout : {Columns, Rows}) {
        const double qt =
            mean(Key("report", layout, 100, RealWindows)) - mean(Key("startup", 0, 0, RealWindows));
        const double headless =
            mean(Key("report", layout, 100, Headless)) - mean(Key("startup", 0, 0, Headless));
        if (headless > 0 && mean(Key("report", layout, 100, RealWindows)) > 0) {
            std::printf("  %-7s %.2f\n", LayoutName(layout), qt / headless);
        }
    }
    std::printf("\nThe same from medians of runs side by side (ms; wall, then processor):\n");
    for (int layout : {Columns, Rows}) {
        auto found = paired.find(layout);
        if (found == paired.end() || found->second.wall[0][0].empty()) {
            continue;
        }
        const Rounds& rounds = found->second;
        for (const auto* measure : {&rounds.wall, &rounds.processor}) {
            double above[2];
            for (int backend : {Headless, RealWindows}) {
                above[backend] = Median((*measure)[backend][1]) - Median((*measure)[backend][0]);
            }
            std::printf(
                "  %-7s %-9s headless %7.2f, real windows %7.2f above start-up: %.2f"
                " (%zu rounds)\n",
                LayoutName(layout), measure == &rounds.wall ? "wall" : "processor",
                above[Headless] * 1e3, above[RealWindows] * 1e3,
                above[Headless] > 0 ? above[RealWindows] / above[Headless] : 0.0,
                rounds.wall[0][0].size());
        }
    }
    std::printf("\nPeak resident memory, 100 years against 1 year:\n");
    for (int layout : {Columns, Rows}) {
        for (int backend : {Headless, RealWindows}) {
            const long one = figures[Key("report", layout, 1, backend)].peakKiB;
            const long hundred = figures[Key("report", layout, 100, backend)].peakKiB;
            if (one > 0 && hundred > 0) {
                std::printf("  %-7s %-13s %ld KiB / %ld KiB = %.3f\n", LayoutName(layout),
                            BackendName(backend), hundred, one,
                            static_cast<double>(hundred) / static_cast<double>(one));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
