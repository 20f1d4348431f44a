// tallimo: reports, exports, charts and counts from the command line, over the same files,
// generators and store as the report and counting programs.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli_backend.h"
#include "command_error.h"
#include "scenario/transcript.h"
#include "subcommands.h"

namespace {

struct Subcommand {
    const char* name;
    int (*run)(const Arguments&);
};

const Subcommand kSubcommands[] = {
    {"series", SeriesCommand}, {"report", ReportCommand}, {"export", ExportCommand},
    {"chart", ChartCommand},   {"count", CountCommand},
};

}  // namespace

int main(int argc, char** argv) {
    // Reports and exports are bytes: their CR LF line ends stay as they are on Windows too.
    platform::scenario::BinaryStandardOutput();
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
        std::strcmp(argv[1], "help") == 0) {
        if (argc >= 3 && std::strcmp(argv[1], "help") == 0) {
            std::fputs(HelpText(argv[2]), stdout);
            return kExitDone;
        }
        std::fputs(HelpText(""), argc < 2 ? stderr : stdout);
        return argc < 2 ? kExitUsage : kExitDone;
    }
    const std::string name = argv[1];
    if (name == "--version") {
        std::puts("tallimo (Tallimo) " TALLIMO_VERSION);
        return kExitDone;
    }
    for (const Subcommand& subcommand : kSubcommands) {
        if (name != subcommand.name) {
            continue;
        }
        const std::string program = "tallimo " + name;
        CommandLineBackend backend(program);
        try {
            return subcommand.run(Arguments(argv + 2, argv + argc));
        } catch (const CommandError& error) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.what());
            if (error.status() == kExitUsage) {
                std::fprintf(stderr, "Try 'tallimo %s --help'.\n", name.c_str());
            }
            return error.status();
        }
    }
    std::fprintf(stderr, "tallimo: no subcommand '%s'\n%s", name.c_str(), HelpText(""));
    return kExitUsage;
}
