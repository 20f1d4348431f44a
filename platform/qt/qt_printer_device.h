// A printer DC over QPrinter and QPainter: the printer's default fixed-pitch font in device
// units, so the text metrics and the page height are the printer's own.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform::qt {

class QtPrinterDevice final : public PrinterDevice {
  public:
    // Takes over a printer set up by the Print dialog (a system printer, or PDF output).
    explicit QtPrinterDevice(std::unique_ptr<QPrinter> printer);
    ~QtPrinterDevice() override;

    TEXTMETRIC Metrics() override;
    int DeviceCaps(int index) override;
    bool StartDoc(const std::string& docName) override;
    bool StartPage() override;
    bool TextOut(int x, int y, const std::string& bytes) override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;
    void Deleted() override;

    QPrinter& printer() { return *printer_; }

  private:
    std::unique_ptr<QPrinter> printer_;
    QFont font_;
    QPainter painter_;
    bool pageEnded_ = false;  // a page was finished; the next StartPage begins a new one
    int pagesStarted_ = 0;
};

// The printer's default fixed-pitch font.
QFont PrinterFont();

}  // namespace platform::qt
