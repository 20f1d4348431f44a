// Text the way the platform compares and shows it. The programs' text is Windows-1252 bytes:
// names, captions, list items. Comparing without regard to case folds the ASCII letters and the
// Windows-1252 ones (À..Þ but ×, Š Œ Ž Ÿ); decoding gives the Unicode character of each byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// <0, 0 or >0, as list boxes sort: without regard to case, then byte by byte.
int CompareNoCase(const std::string& a, const std::string& b);
bool EqualsNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1
// control character of the same value, as the desktop's decoders treat them, or for U+FFFD.
enum class Undefined { SameValue, Replaced };
// The character of a Windows-1252 byte.
char32_t Windows1252ToUnicode(unsigned char byte, Undefined undefined = Undefined::SameValue);
// The byte of a character (an undefined byte's C1 character gives that byte); nullopt when the
// code page has none.
std::optional<unsigned char> UnicodeToWindows1252(char32_t c);
// Windows-1252 bytes as UTF-8 text.
std::string Windows1252ToUtf8(const std::string& bytes, Undefined undefined = Undefined::SameValue);
// nullopt when the text holds a character Windows-1252 does not have (or is no UTF-8).
std::optional<std::string> Utf8ToWindows1252(const std::string& utf8);

// Decodes the UTF-8 sequence at text[pos] into *codePoint and returns its length; 0 when it is
// malformed: a stray or missing continuation byte, an overlong form, a surrogate or a value past
// U+10FFFF.
std::size_t DecodeUtf8(const std::string& text, std::size_t pos, char32_t* codePoint);

// Text for an XML element or attribute value: & < > and " as their entities, every other byte as
// it is.
std::string XmlEscaped(const std::string& text);

}  // namespace platform
