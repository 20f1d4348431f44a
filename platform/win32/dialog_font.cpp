#include "dialog_font.h"

#include <cctype>

namespace platform::win32 {

std::wstring ModernFace(const std::string& templateFace) {
    std::string face;
    for (char c : templateFace) {
        face += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (face == "arial") {
        return L"Arial";
    }
    // The old raster faces have no place on a modern screen; anything unknown gets the dialog
    // face too rather than the system's fallback.
    return L"MS Shell Dlg 2";
}

::HFONT CreateDialogFont(const std::string& templateFace, int pointSize) {
    ::HDC screen = ::GetDC(nullptr);
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) {
        ::ReleaseDC(nullptr, screen);
    }
    ::LOGFONTW font{};
    font.lfHeight = -::MulDiv(pointSize > 0 ? pointSize : 8, dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring face = ModernFace(templateFace);
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return ::CreateFontIndirectW(&font);
}

POINT BaseUnitsOf(::HFONT font) {
    ::HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        return {6, 13};
    }
    ::HGDIOBJ old = ::SelectObject(screen, font);
    ::TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SIZE letters{};
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    ::GetTextExtentPoint32W(screen, kLetters, 52, &letters);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    // Rounded to the nearest pixel, as the dialog manager does.
    return {static_cast<LONG>((letters.cx / 26 + 1) / 2), static_cast<LONG>(metrics.tmHeight)};
}

}  // namespace platform::win32
