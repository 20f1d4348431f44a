// The printer of a scenario run: the scenario's `printer` metrics, every job call a `print`
// event, as the headless backend records them, so that both transcripts compare.
#pragma once

#include <optional>

#include "headless/json_text.h"
#include "headless/scenario.h"
#include "platform/backend.h"

namespace platform::qt {

class ScenarioBackend;

class ScenarioPrinter final : public PrinterDevice {
  public:
    ScenarioPrinter(ScenarioBackend& backend, headless::PrinterMetrics metrics,
                    std::optional<headless::ScenarioLine> cancelPrint);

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
    void Record(const char* call, headless::JsonValue::Object fields = {});

    ScenarioBackend& backend_;
    headless::PrinterMetrics metrics_;
    std::optional<headless::ScenarioLine> cancelPrint_;
    std::int64_t textOuts_ = 0;
};

}  // namespace platform::qt
