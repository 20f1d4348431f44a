#include "dialog_font.h"

#include <cctype>

namespace platform::win32 {

namespace {

bool Installed(const wchar_t* face) {
    ::LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::wstring(face).copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    ::HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(
        screen, &wanted,
        [](const ::LOGFONTW*, const ::TEXTMETRICW*, ::DWORD, ::LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            return 0;
        },
        reinterpret_cast<::LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

// The templates were laid out for MS Sans Serif's proportions: a face of other proportions
// needs more room than the dialog units give (Tahoma, behind MS Shell Dlg 2, is wider for the
// same base units). Microsoft Sans Serif is MS Sans Serif's TrueType face; where it is missing
// (Wine), MS Sans Serif itself still has the right metrics.
std::wstring SansSerifFace() {
    for (const wchar_t* face : {L"Microsoft Sans Serif", L"MS Sans Serif"}) {
        if (Installed(face)) {
            return face;
        }
    }
    return L"MS Shell Dlg 2";
}

}  // namespace

std::wstring ModernFace(const std::string& templateFace) {
    std::string face;
    for (char c : templateFace) {
        face += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (face == "arial") {
        return L"Arial";
    }
    // MS Sans Serif, Helv and MS Shell Dlg are one face; anything unknown gets it too rather
    // than the system's fallback. The fonts on the system do not change while the program runs.
    static const std::wstring sansSerif = SansSerifFace();
    return sansSerif;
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
