#include "qt_printer_device.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>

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

bool QtPrinterDevice::StartDoc(const std::string& docName) {
    if (painter_.isActive()) {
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
    pageEnded_ = false;
    pagesStarted_ = 0;
    return true;
}

bool QtPrinterDevice::StartPage() {
    if (!painter_.isActive()) {
        return false;
    }
    if (pageEnded_ && !printer_->newPage()) {
        return false;
    }
    pageEnded_ = false;
    ++pagesStarted_;
    return true;
}

bool QtPrinterDevice::TextOut(int x, int y, const std::string& bytes) {
    if (!painter_.isActive()) {
        return false;
    }
    // The platform's y is the top of the character cell; QPainter's is the baseline.
    QFontMetrics metrics(font_, printer_.get());
    painter_.drawText(x, y + metrics.ascent(), FromWindows1252(bytes));
    return true;
}

bool QtPrinterDevice::EndPage() {
    if (!painter_.isActive()) {
        return false;
    }
    pageEnded_ = true;
    return true;
}

bool QtPrinterDevice::EndDoc() {
    if (!painter_.isActive()) {
        return false;
    }
    return painter_.end();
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
