// A printer DC over QPrinter and QPainter: the printer's default fixed-pitch font in device
// units, so the text metrics and the page height are the printer's own. What a page receives is
// laid out when the page ends (PrintedPage): tabs expanded, lines wider than the paper continued
// below, so that no figure is cut off at the paper's edge.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "printed_page.h"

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
    PrintedPage NewPage();
    bool DrawPage();  // the page's sheets onto the printer

    std::unique_ptr<QPrinter> printer_;
    QFont font_;
    QPainter painter_;
    PrintedPage page_{1, 1};
    int charWidth_ = 1;  // the font's average width: what a column is
    int sheetsDrawn_ = 0;
};

// Whether a system printer's queue can take a job now: it is still known to the print system
// (whose scheduler answers) and not in an error state.
bool QueueTakesJobs(const QString& printerName);

// The printer's default fixed-pitch font.
QFont PrinterFont();

}  // namespace platform::qt
