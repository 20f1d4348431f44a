// A printer that records the calls it gets.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::testing {

// The log is a separate object from the printer that writes it, so a test that has handed its
// printer over can still read the calls.
struct PrinterLog {
    std::vector<std::string> calls;  // "StartDoc Tallimo Report", "TextOut 0 50 line", ...
};

class FakePrinter : public PrinterDevice {
  public:
    // Only the pointer is kept, so the log must outlive the printer.
    explicit FakePrinter(PrinterLog* log) : log_(log) {}
    TEXTMETRIC Metrics() override {
        TEXTMETRIC tm;
        // 48 plus the leading of 2 gives a line step of 50.
        tm.tmHeight = 48;
        tm.tmExternalLeading = 2;
        tm.tmAveCharWidth = 25;
        return tm;
    }
    int DeviceCaps(int index) override { return index == VERTRES ? 3000 : 0; }
    bool StartDoc(const std::string& name) override { return Record("StartDoc " + name); }
    bool StartPage() override { return Record("StartPage"); }
    bool TextOut(int x, int y, const std::string& bytes) override {
        return Record("TextOut " + std::to_string(x) + " " + std::to_string(y) + " " + bytes);
    }
    bool EndPage() override { return Record("EndPage"); }
    bool EndDoc() override { return Record("EndDoc"); }
    void AbortDoc() override { Record("AbortDoc"); }
    void Deleted() override { Record("Deleted"); }

  private:
    // Success is reported whatever the call, so a failure a test sees was decided above the
    // printer.
    bool Record(const std::string& call) {
        log_->calls.push_back(call);
        return true;
    }
    PrinterLog* log_;
};

}  // namespace platform::testing
