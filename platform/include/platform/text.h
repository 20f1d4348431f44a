// Text the way the platform compares and shows it. The programs' text is Windows-1252 bytes:
// names, captions, list items. Comparing without regard to case folds the ASCII letters and the
// Windows-1252 ones (À..Þ but ×, Š Œ Ž Ÿ); decoding gives the Unicode character of each byte.
#pragma once

#include <string>

namespace platform {

// <0, 0 or >0, as list boxes sort: without regard to case, then byte by byte.
int CompareNoCase(const std::string& a, const std::string& b);
bool EqualsNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

}  // namespace platform
