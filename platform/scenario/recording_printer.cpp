/*
 * Acts as a printer that produces no paper: it answers metric queries from the scenario's numbers
 * and turns job calls into transcript events. The job calls that return a result report success,
 * so the program runs through its whole printing path. Text calls are also counted, and at the
 * chosen count the session is told to press Cancel. A cancel line still held when the device is
 * deleted goes back to the session, so it is either used once or returned.
 */
#include "scenario/recording_printer.h"

namespace platform::scenario {

// A 300 dots-per-inch page, as a laser printer of the time reports it.
constexpr int kDotsPerInch = 300;

RecordingPrinter::RecordingPrinter(Session& session, PrinterMetrics metrics,
                                   std::optional<ScenarioLine> cancelPrint)
    : session_(session), metrics_(metrics), cancelPrint_(std::move(cancelPrint)) {}

TEXTMETRIC RecordingPrinter::Metrics() {
    TEXTMETRIC metrics;
    metrics.tmHeight = metrics_.height;
    // Ascent is what the rounded-down descent leaves, so the two add up to the height: 52 gives 10
    // below and 42 above.
    metrics.tmAscent = metrics_.height - metrics_.height / 5;
    metrics.tmDescent = metrics_.height / 5;
    metrics.tmExternalLeading = metrics_.leading;
    metrics.tmAveCharWidth = metrics_.avgwidth;
    metrics.tmMaxCharWidth = metrics_.avgwidth;  // the default printer font is fixed-pitch
    return metrics;
}

int RecordingPrinter::DeviceCaps(int index) {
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

void RecordingPrinter::Record(const char* call, JsonValue::Object fields) {
    // Object members keep their order, so inserting at the front makes "call" the first field of
    // the event.
    fields.insert(fields.begin(), {"call", JsonValue(call)});
    session_.transcript().Write("print", std::move(fields));
}

bool RecordingPrinter::StartDoc(const std::string& docName) {
    Record("StartDoc", {{"document", docName}});
    return true;
}

bool RecordingPrinter::StartPage() {
    Record("StartPage");
    return true;
}

bool RecordingPrinter::TextOut(int x, int y, const std::string& bytes) {
    Record("TextOut", {{"x", x}, {"y", y}, {"text", bytes}});
    // The count runs on across pages; StartPage does not reset it.
    ++textOuts_;
    if (cancelPrint_ && textOuts_ == cancelPrint_->number) {
        // The line is copied and the member cleared before the press, so whatever the press sets
        // off finds the line used: it cannot fire twice, nor be returned by Deleted.
        ScenarioLine line = *cancelPrint_;
        cancelPrint_.reset();
        session_.PressPrintCancel(line);
    }
    return true;
}

bool RecordingPrinter::EndPage() {
    Record("EndPage");
    return true;
}

bool RecordingPrinter::EndDoc() {
    Record("EndDoc");
    return true;
}

void RecordingPrinter::AbortDoc() {
    Record("AbortDoc");
}

void RecordingPrinter::Deleted() {
    Record("DeleteDC");
    if (cancelPrint_) {
        // The job ended before that many chunks: the line was never used.
        session_.ReturnUnused(*cancelPrint_);
        cancelPrint_.reset();
    }
}

}  // namespace platform::scenario
