// The scenario reader over any text. A scenario it takes is settled: each line's source, read
// again alone, is the same line; a fault names its line. Comment and quoting rules never let a
// word leak from one line into the next.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "scenario/scenario.h"

namespace {

using platform::scenario::ReadScenario;
using platform::scenario::ScenarioLine;

bool SameLine(const ScenarioLine& a, const ScenarioLine& b) {
    return a.kind == b.kind && a.source == b.source && a.id == b.id && a.number == b.number &&
           a.text == b.text && a.path == b.path && a.on == b.on && a.none == b.none &&
           a.answer == b.answer && a.key == b.key && a.progman == b.progman &&
           a.choice == b.choice && a.date.year == b.date.year && a.date.month == b.date.month &&
           a.date.day == b.date.day && a.date.dayOfWeek == b.date.dayOfWeek &&
           a.drive.letter == b.drive.letter && a.drive.type == b.drive.type &&
           a.drive.root == b.drive.root && a.drive.freeBytes == b.drive.freeBytes &&
           a.printer.vertres == b.printer.vertres && a.printer.horzres == b.printer.horzres &&
           a.printer.height == b.printer.height && a.printer.leading == b.printer.leading &&
           a.printer.avgwidth == b.printer.avgwidth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::scenario::ReadResult result = ReadScenario(text);
    if (result.error) {
        fuzz::Expect(result.error->rfind("line ", 0) == 0, "a fault names its line");
        fuzz::Expect(result.scenario.lines.empty(), "a faulty scenario runs nothing");
        return 0;
    }
    int previous = 0;
    for (const ScenarioLine& line : result.scenario.lines) {
        fuzz::Expect(line.lineNumber > previous, "lines keep their order");
        previous = line.lineNumber;
        fuzz::Expect(line.source.find('\n') == std::string::npos, "a line is one line");
        // A carriage return that ends a line is its line end, so a source ending in one (the
        // line ended in two) reads back otherwise; anything else must read back the same.
        if (!line.source.empty() && line.source.back() == '\r') {
            continue;
        }
        const platform::scenario::ReadResult alone = ReadScenario(line.source);
        fuzz::Expect(!alone.error && alone.scenario.lines.size() == 1,
                     "a line's source reads alone");
        fuzz::Expect(SameLine(alone.scenario.lines[0], line), "a line's source is the line");
        if (line.kind == platform::scenario::LineKind::Wait) {
            fuzz::Expect(line.number >= 0, "time never runs backwards");
        }
    }
    return 0;
}
