#include "qt_printer_device.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPrinterInfo>

#include "platform/gdi.h"
#include "qt_text.h"

namespace platform::qt {

QFont PrinterFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (font.pointSizeF() <= 0) {
        font.setPointSize(10);
    }
    return font;
}

QtPrinterDevice::QtPrinterDevice(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), font_(PrinterFont(), printer_.get()) {}

QtPrinterDevice::~QtPrinterDevice() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

TEXTMETRIC QtPrinterDevice::Metrics() {
    QFontMetrics metrics(font_, printer_.get());
    TEXTMETRIC tm;
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    tm.tmHeight = metrics.height();
    // The em square is the point size on the device; what the cell has beyond it is the
    // internal leading.
    int em = qRound(font_.pointSizeF() * printer_->resolution() / 72.0);
    tm.tmInternalLeading = qMax(0, tm.tmHeight - em);
    tm.tmExternalLeading = qMax(0, metrics.leading());
    tm.tmAveCharWidth = metrics.averageCharWidth();
    tm.tmMaxCharWidth = metrics.maxWidth();
    return tm;
}

int QtPrinterDevice::DeviceCaps(int index) {
    QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    switch (index) {
        case HORZRES:
            return page.width();
        case VERTRES:
            return page.height();
        case LOGPIXELSX:
        case LOGPIXELSY:
            return printer_->resolution();
        default:
            return 0;
    }
}

bool QueueTakesJobs(const QString& printerName) {
    QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    return !info.isNull() && info.state() != QPrinter::Error && info.state() != QPrinter::Aborted;
}

bool QtPrinterDevice::StartDoc(const std::string& docName) {
    if (painter_.isActive()) {
        return false;
    }
    // A queue the print system no longer answers for would swallow the job without a word.
    if (printer_->outputFormat() == QPrinter::NativeFormat &&
        !QueueTakesJobs(printer_->printerName())) {
        return false;
    }
    printer_->setDocName(FromWindows1252(docName));
    // QPainter::begin starts the job; with full-page off, (0,0) is the printable area's corner.
    printer_->setFullPage(false);
    if (!painter_.begin(printer_.get())) {
        return false;
    }
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    page_ = NewPage();
    charWidth_ = qMax(1, static_cast<int>(Metrics().tmAveCharWidth));
    sheetsDrawn_ = 0;
    return true;
}

PrintedPage QtPrinterDevice::NewPage() {
    TEXTMETRIC tm = Metrics();
    int lineHeight = qMax(1, tm.tmHeight + tm.tmExternalLeading);
    int columns = DeviceCaps(HORZRES) / qMax(1, static_cast<int>(tm.tmAveCharWidth));
    // As many lines as the program puts on a page: five line heights stay free at the bottom.
    int rows = DeviceCaps(VERTRES) / lineHeight - 6;
    return PrintedPage(columns, rows);
}

bool QtPrinterDevice::DrawPage() {
    TEXTMETRIC tm = Metrics();
    int lineHeight = qMax(1, tm.tmHeight + tm.tmExternalLeading);
    for (const auto& sheet : page_.Sheets()) {
        if (sheetsDrawn_ > 0 && !printer_->newPage()) {
            return false;
        }
        ++sheetsDrawn_;
        int row = 1;
        for (const std::string& line : sheet) {
            // The first line lies one line height below the top of the printable area; the
            // platform's y is the top of the character cell, QPainter's the baseline.
            painter_.drawText(0, row * lineHeight + tm.tmAscent, FromWindows1252(line));
            ++row;
        }
    }
    page_.Clear();
    return true;
}

bool QtPrinterDevice::StartPage() {
    return painter_.isActive();
}

bool QtPrinterDevice::TextOut(int x, int y, const std::string& bytes) {
    if (!painter_.isActive()) {
        return false;
    }
    page_.Add(y, x / charWidth_, bytes);
    return true;
}

bool QtPrinterDevice::EndPage() {
    if (!painter_.isActive()) {
        return false;
    }
    return DrawPage();
}

bool QtPrinterDevice::EndDoc() {
    if (!painter_.isActive()) {
        return false;
    }
    // A page given lines but not ended is printed all the same.
    bool drawn = page_.empty() || DrawPage();
    return painter_.end() && drawn;
}

void QtPrinterDevice::AbortDoc() {
    if (!painter_.isActive()) {
        return;
    }
    printer_->abort();
    painter_.end();
    // A file that was being written is half a document: it goes.
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        QFile::remove(printer_->outputFileName());
    }
}

void QtPrinterDevice::Deleted() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

}  // namespace platform::qt
