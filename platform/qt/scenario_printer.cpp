/*
 * Stands in for a printer by writing job calls to the backend's transcript and answering queries
 * from fixed metrics. Nothing is printed, and the job calls report success. TextOut calls are also
 * counted across the whole job, so that a cancel-print line can press the program's Cancel button
 * after a given number of them.
 */
#include "scenario_printer.h"

#include "platform/gdi.h"
#include "scenario_backend.h"

namespace platform::qt {

// The resolution the headless printer reports too.
constexpr int kDotsPerInch = 300;

ScenarioPrinter::ScenarioPrinter(ScenarioBackend& backend, headless::PrinterMetrics metrics,
                                 std::optional<headless::ScenarioLine> cancelPrint)
    : backend_(backend), metrics_(metrics), cancelPrint_(std::move(cancelPrint)) {}

TEXTMETRIC ScenarioPrinter::Metrics() {
    TEXTMETRIC metrics;
    metrics.tmHeight = metrics_.height;
    // Ascent takes the rounding, so both parts add up to the height: 48 gives a descent of 9 and
    // an ascent of 39.
    metrics.tmAscent = metrics_.height - metrics_.height / 5;
    metrics.tmDescent = metrics_.height / 5;
    metrics.tmExternalLeading = metrics_.leading;
    metrics.tmAveCharWidth = metrics_.avgwidth;
    metrics.tmMaxCharWidth = metrics_.avgwidth;
    return metrics;
}

int ScenarioPrinter::DeviceCaps(int index) {
    switch (index) {
        case VERTRES:
            return metrics_.vertres;
        case HORZRES:
            return metrics_.horzres;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return kDotsPerInch;
        default:
            return 0;
    }
}

void ScenarioPrinter::Record(const char* call, headless::JsonValue::Object fields) {
    // Puts `call` ahead of the other fields, which keep their order.
    fields.insert(fields.begin(), {"call", headless::JsonValue(call)});
    backend_.transcript().Write("print", std::move(fields));
}

bool ScenarioPrinter::StartDoc(const std::string& docName) {
    Record("StartDoc", {{"document", docName}});
    return true;
}

bool ScenarioPrinter::StartPage() {
    Record("StartPage");
    return true;
}

bool ScenarioPrinter::TextOut(int x, int y, const std::string& bytes) {
    Record("TextOut", {{"x", x}, {"y", y}, {"text", bytes}});
    ++textOuts_;
    // With a number of 3, the third TextOut is recorded first and then Cancel is pressed. The line
    // is copied and cleared beforehand, so it can't fire twice or be returned as unused.
    if (cancelPrint_ && textOuts_ == cancelPrint_->number) {
        headless::ScenarioLine line = *cancelPrint_;
        cancelPrint_.reset();
        backend_.PressPrintCancel(line);
    }
    return true;
}

bool ScenarioPrinter::EndPage() {
    Record("EndPage");
    return true;
}

bool ScenarioPrinter::EndDoc() {
    Record("EndDoc");
    return true;
}

void ScenarioPrinter::AbortDoc() {
    Record("AbortDoc");
}

void ScenarioPrinter::Deleted() {
    Record("DeleteDC");
    // Still set only if the job made fewer TextOut calls than the line asked for.
    if (cancelPrint_) {
        backend_.ReturnUnused(*cancelPrint_);
        cancelPrint_.reset();
    }
}

}  // namespace platform::qt
