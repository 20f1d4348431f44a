// The scenario's printer, on every backend: reports the scenario's metrics and writes every job
// call as a `print` event. With a `cancel-print after=N` line for its job, it presses Cancel in the
// progress dialog once N TextOut calls have been made.
#pragma once

#include <optional>

#include "scenario/session.h"

namespace platform::scenario {

class RecordingPrinter : public PrinterDevice {
  public:
    RecordingPrinter(Session& session, PrinterMetrics metrics,
                     std::optional<ScenarioLine> cancelPrint);

    TEXTMETRIC Metrics() override;
    int DeviceCaps(int index) override;
    bool StartDoc(const std::string& docName) override;
    bool StartPage() override;
    bool TextOut(int x, int y, const std::string& bytes) override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;
    void Deleted() override;

  private:
    void Record(const char* call, JsonValue::Object fields = {});

    Session& session_;
    PrinterMetrics metrics_;
    std::optional<ScenarioLine> cancelPrint_;
    std::int64_t textOuts_ = 0;
};

}  // namespace platform::scenario
