// A printer device context as the layer's printer: the printer's fixed-pitch font in device
// units, so the text metrics and the page height are the printer's own.
#include "common_dialogs.h"
#include "dos/host_win32.h"

namespace platform::win32 {
namespace {

constexpr int kPoints = 10;

class GdiPrinter final : public PrinterDevice {
  public:
    explicit GdiPrinter(::HDC dc) : dc_(dc) {
        ::LOGFONTW face{};
        face.lfHeight = -::MulDiv(kPoints, ::GetDeviceCaps(dc_, LOGPIXELSY), 72);
        face.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        face.lfCharSet = ANSI_CHARSET;
        wcscpy(face.lfFaceName, L"Courier New");
        font_ = ::CreateFontIndirectW(&face);
        previous_ = ::SelectObject(dc_, font_);
    }

    ~GdiPrinter() override { Deleted(); }

    TEXTMETRIC Metrics() override {
        ::TEXTMETRICW native{};
        ::GetTextMetricsW(dc_, &native);
        TEXTMETRIC metrics;
        metrics.tmHeight = native.tmHeight;
        metrics.tmAscent = native.tmAscent;
        metrics.tmDescent = native.tmDescent;
        metrics.tmInternalLeading = native.tmInternalLeading;
        metrics.tmExternalLeading = native.tmExternalLeading;
        metrics.tmAveCharWidth = native.tmAveCharWidth;
        metrics.tmMaxCharWidth = native.tmMaxCharWidth;
        return metrics;
    }

    int DeviceCaps(int index) override { return ::GetDeviceCaps(dc_, index); }

    bool StartDoc(const std::string& docName) override {
        const std::wstring name = dos::Wide(docName);
        ::DOCINFOW info{};
        info.cbSize = sizeof info;
        info.lpszDocName = name.c_str();
        return ::StartDocW(dc_, &info) > 0;
    }

    bool StartPage() override {
        // A new page has the printer's defaults again: the font goes back in.
        const bool started = ::StartPage(dc_) > 0;
        ::SelectObject(dc_, font_);
        return started;
    }

    bool TextOut(int x, int y, const std::string& bytes) override {
        const std::wstring text = dos::Wide(bytes);
        // Tabs stop every eight columns, as the report's text expects.
        return ::TabbedTextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()), 0, nullptr,
                                x) != 0 ||
               text.empty();
    }

    bool EndPage() override { return ::EndPage(dc_) > 0; }
    bool EndDoc() override { return ::EndDoc(dc_) > 0; }
    void AbortDoc() override { ::AbortDoc(dc_); }

    void Deleted() override {
        if (dc_ == nullptr) {
            return;
        }
        ::SelectObject(dc_, previous_);
        ::DeleteObject(font_);
        ::DeleteDC(dc_);
        dc_ = nullptr;
    }

  private:
    ::HDC dc_;
    ::HFONT font_ = nullptr;
    ::HGDIOBJ previous_ = nullptr;
};

}  // namespace

std::unique_ptr<PrinterDevice> MakeGdiPrinter(::HDC printer) {
    return std::make_unique<GdiPrinter>(printer);
}

}  // namespace platform::win32
